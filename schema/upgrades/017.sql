-- A catalog row that sales or clock entries name cannot be deleted (the triggers below); a sale
-- whose row is gone anyway shows under its key as "(desconocido N)" in the views.
DROP VIEW IF EXISTS Vw_ReporteCortesias;
DROP VIEW IF EXISTS Vw_ReporteCortesiasEspeciales;
DROP VIEW IF EXISTS Vw_DetalleHoras;

CREATE VIEW Vw_ReporteCortesias AS
    SELECT P.ID_Comanda AS Folio, K.ID_Tipo_Cortesia AS ID_Tipo_Cortesia,
           CASE WHEN T.ID_Tipo_Cortesia IS NULL AND K.ID_Tipo_Cortesia IS NOT NULL
                THEN '(desconocido ' || K.ID_Tipo_Cortesia || ')' ELSE T.Nombre_Tipo_Cortesia END AS Cortesia,
           K.Monto AS Monto, P.Comentario AS Comentario,
           CASE WHEN E.ID_Empleado IS NULL AND C.ID_Empleado IS NOT NULL THEN '(desconocido ' || C.ID_Empleado || ')'
                ELSE IFNULL(E.Apellido_Paterno, '') || ' ' || IFNULL(E.Apellido_Materno, '') || ' '
                     || IFNULL(E.Nombre_Empleado, '') END AS Vendedor,
           NULL AS Gerente,
           substr(C.Fecha_Trabajo,5,4) || '.' || substr(C.Fecha_Trabajo,3,2) || '.' || substr(C.Fecha_Trabajo,1,2)
               AS FechaTrabajo,
           C.ID_Empleado AS ID_Empleado, NULL AS ID_Gerente
    FROM Cortesia K
         JOIN ProductosXCuenta P ON P.ID_ProductosXCuenta = K.ID_ProductosXCuenta
         JOIN Comanda C ON C.ID_Comanda = P.ID_Comanda AND C.Control = P.Control
         LEFT JOIN Tipo_Cortesia T ON T.ID_Tipo_Cortesia = K.ID_Tipo_Cortesia
         LEFT JOIN Empleado E ON E.ID_Empleado = C.ID_Empleado
    WHERE P.ID_Tipo_Anulacion IS NULL
    ORDER BY FechaTrabajo, Folio;

CREATE VIEW Vw_ReporteCortesiasEspeciales AS
    SELECT X.CveCliente AS CveCliente, X.NombreCliente AS NombreCliente, X.IdTipoCliente AS IdTipoCliente,
           substr(C.Fecha_Trabajo,5,4) || '.' || substr(C.Fecha_Trabajo,3,2) || '.' || substr(C.Fecha_Trabajo,1,2)
               AS FechaTrabajo,
           Cu.ID_Comanda AS ID_Comanda, Cu.Num_Cuenta AS Num_Cuenta, Cu.Total AS Total,
           NULL AS Gerente, NULL AS ID_Gerente,
           CASE WHEN E.ID_Empleado IS NULL AND C.ID_Empleado IS NOT NULL THEN '(desconocido ' || C.ID_Empleado || ')'
                ELSE IFNULL(E.Apellido_Paterno, '') || ' ' || IFNULL(E.Apellido_Materno, '') || ' '
                     || IFNULL(E.Nombre_Empleado, '') END AS Empleado
    FROM ClientesXCuenta X
         JOIN Cuenta Cu ON Cu.ID_Comanda = X.ID_Comanda AND Cu.Num_Cuenta = X.Num_Cuenta
         JOIN Comanda C ON C.ID_Comanda = Cu.ID_Comanda AND C.Control = Cu.Control
         LEFT JOIN Empleado E ON E.ID_Empleado = C.ID_Empleado;

CREATE VIEW Vw_DetalleHoras AS
    SELECT H.ID_Entrada AS Id_Entrada,
           CASE WHEN E.ID_Empleado IS NULL AND H.Id_Empleado IS NOT NULL THEN '(desconocido ' || H.Id_Empleado || ')'
                ELSE substr(CASE WHEN trim(IFNULL(E.Apellido_Paterno, '')) <> '' THEN ' ' || trim(E.Apellido_Paterno) ELSE '' END
                            || CASE WHEN trim(IFNULL(E.Apellido_Materno, '')) <> '' THEN ' ' || trim(E.Apellido_Materno) ELSE '' END
                            || CASE WHEN trim(IFNULL(E.Nombre_Empleado, '')) <> '' THEN ' ' || trim(E.Nombre_Empleado) ELSE '' END,
                            2) END AS Empleado,
           H.ID_Departamento AS ID_Departamento,
           CASE WHEN D.ID_Departamento IS NULL AND H.ID_Departamento IS NOT NULL
                THEN '(desconocido ' || H.ID_Departamento || ')' ELSE D.Nombre END AS Departamento,
           C.Costo_Hora AS Costo_Hora,
           H.Hora_Inicio AS Hora_Inicio, H.Hora_Final AS Hora_Final, H.Minutos AS Minutos, H.Costo AS Costo,
           H.Fecha_Trabajo AS Fecha_Trabajo
    FROM HorasXEmpleado H
         LEFT JOIN Empleado E ON E.ID_Empleado = H.Id_Empleado
         LEFT JOIN Departamentos D ON D.ID_Departamento = H.ID_Departamento
         LEFT JOIN CostosXEmpleado C ON C.ID_Empleado = H.Id_Empleado AND C.ID_Departamento = H.ID_Departamento;

-- The sales and the clock entries name catalog rows by key and never refer to them (a terminal's
-- sale is never refused for a row deleted since), so a delete of a row they name is refused here,
-- with the table and column that name it, in words the program reports as a row in use.
-- Each lookup is served by an index of the naming column cast to an integer, an expression that
-- only these triggers use: the reports' plans, made without statistics, never take these indexes
-- for their own (a scan in key order, a filter on a waiter or a type over the whole history).
-- A column mostly NULL indexes only the rows that name something.
CREATE INDEX IX_ProductosXCuenta_ID_Producto_En_Uso ON ProductosXCuenta (CAST(ID_Producto AS INTEGER));
CREATE INDEX IX_ProductosXCuenta_ID_Paquete_En_Uso ON ProductosXCuenta (CAST(ID_Paquete AS INTEGER)) WHERE ID_Paquete IS NOT NULL;
CREATE INDEX IX_Comanda_ID_Empleado_En_Uso ON Comanda (CAST(ID_Empleado AS INTEGER));
CREATE INDEX IX_ProductosXCuenta_Empleado_Anulacion_En_Uso ON ProductosXCuenta (CAST(Empleado_Anulacion AS INTEGER)) WHERE Empleado_Anulacion IS NOT NULL;
CREATE INDEX IX_Pago_ID_Tipo_Pago_En_Uso ON Pago (CAST(ID_Tipo_Pago AS INTEGER));
CREATE INDEX IX_ProductosXCuenta_ID_Tipo_Anulacion_En_Uso ON ProductosXCuenta (CAST(ID_Tipo_Anulacion AS INTEGER)) WHERE ID_Tipo_Anulacion IS NOT NULL;
CREATE INDEX IX_Cortesia_ID_Tipo_Cortesia_En_Uso ON Cortesia (CAST(ID_Tipo_Cortesia AS INTEGER));
CREATE INDEX IX_ImpuestosXCuenta_ID_Tipo_Impuesto_En_Uso ON ImpuestosXCuenta (CAST(ID_Tipo_Impuesto AS INTEGER));
CREATE INDEX IX_Modificador_ID_Tipo_Modificador_En_Uso ON Modificador (CAST(ID_Tipo_Modificador AS INTEGER));
CREATE INDEX IX_ProductosXCuenta_ID_Modo_Preparacion_En_Uso ON ProductosXCuenta (CAST(ID_Modo_Preparacion AS INTEGER)) WHERE ID_Modo_Preparacion IS NOT NULL;
CREATE INDEX IX_ProductosXCuenta_ID_Promocion_En_Uso ON ProductosXCuenta (CAST(ID_Promocion AS INTEGER)) WHERE ID_Promocion IS NOT NULL;
CREATE INDEX IX_Comanda_ID_Terminal_Origen_En_Uso ON Comanda (CAST(ID_Terminal_Origen AS INTEGER)) WHERE ID_Terminal_Origen IS NOT NULL;
CREATE INDEX IX_HorasXEmpleado_ID_Departamento_En_Uso ON HorasXEmpleado (CAST(ID_Departamento AS INTEGER));

CREATE TRIGGER TR_Producto_En_Uso BEFORE DELETE ON Producto
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Producto: en uso en ProductosXCuenta.ID_Producto')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(ID_Producto AS INTEGER) = OLD.ID_Producto);
    SELECT RAISE(ABORT, 'No se puede borrar de Producto: en uso en ProductosXCuenta.ID_Paquete')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(ID_Paquete AS INTEGER) = OLD.ID_Producto AND ID_Paquete IS NOT NULL);
END;

CREATE TRIGGER TR_Empleado_En_Uso BEFORE DELETE ON Empleado
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Empleado: en uso en Comanda.ID_Empleado')
     WHERE EXISTS (SELECT 1 FROM Comanda WHERE CAST(ID_Empleado AS INTEGER) = OLD.ID_Empleado);
    SELECT RAISE(ABORT, 'No se puede borrar de Empleado: en uso en ProductosXCuenta.Empleado_Anulacion')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(Empleado_Anulacion AS INTEGER) = OLD.ID_Empleado AND Empleado_Anulacion IS NOT NULL);
    SELECT RAISE(ABORT, 'No se puede borrar de Empleado: en uso en HorasXEmpleado.Id_Empleado')
     WHERE EXISTS (SELECT 1 FROM HorasXEmpleado WHERE Id_Empleado = OLD.ID_Empleado);
END;

CREATE TRIGGER TR_Tipo_Pago_En_Uso BEFORE DELETE ON Tipo_Pago
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Tipo_Pago: en uso en Pago.ID_Tipo_Pago')
     WHERE EXISTS (SELECT 1 FROM Pago WHERE CAST(ID_Tipo_Pago AS INTEGER) = OLD.ID_Tipo_Pago);
END;

CREATE TRIGGER TR_Tipos_Anulacion_En_Uso BEFORE DELETE ON Tipos_Anulacion
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Tipos_Anulacion: en uso en ProductosXCuenta.ID_Tipo_Anulacion')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(ID_Tipo_Anulacion AS INTEGER) = OLD.ID_Tipo_Anulacion AND ID_Tipo_Anulacion IS NOT NULL);
END;

CREATE TRIGGER TR_Tipo_Cortesia_En_Uso BEFORE DELETE ON Tipo_Cortesia
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Tipo_Cortesia: en uso en Cortesia.ID_Tipo_Cortesia')
     WHERE EXISTS (SELECT 1 FROM Cortesia WHERE CAST(ID_Tipo_Cortesia AS INTEGER) = OLD.ID_Tipo_Cortesia);
END;

CREATE TRIGGER TR_Tipos_Impuesto_En_Uso BEFORE DELETE ON Tipos_Impuesto
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Tipos_Impuesto: en uso en ImpuestosXCuenta.ID_Tipo_Impuesto')
     WHERE EXISTS (SELECT 1 FROM ImpuestosXCuenta WHERE CAST(ID_Tipo_Impuesto AS INTEGER) = OLD.ID_Tipo_Impuesto);
END;

CREATE TRIGGER TR_Tipo_Modificador_En_Uso BEFORE DELETE ON Tipo_Modificador
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Tipo_Modificador: en uso en Modificador.ID_Tipo_Modificador')
     WHERE EXISTS (SELECT 1 FROM Modificador WHERE CAST(ID_Tipo_Modificador AS INTEGER) = OLD.ID_Tipo_Modificador);
END;

CREATE TRIGGER TR_Modo_Preparacion_En_Uso BEFORE DELETE ON Modo_Preparacion
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Modo_Preparacion: en uso en ProductosXCuenta.ID_Modo_Preparacion')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(ID_Modo_Preparacion AS INTEGER) = OLD.ID_Modo_Preparacion AND ID_Modo_Preparacion IS NOT NULL);
END;

CREATE TRIGGER TR_Promocion_En_Uso BEFORE DELETE ON Promocion
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Promocion: en uso en ProductosXCuenta.ID_Promocion')
     WHERE EXISTS (SELECT 1 FROM ProductosXCuenta WHERE CAST(ID_Promocion AS INTEGER) = OLD.ID_Promocion AND ID_Promocion IS NOT NULL);
END;

CREATE TRIGGER TR_Terminal_En_Uso BEFORE DELETE ON Terminal
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Terminal: en uso en Comanda.ID_Terminal_Origen')
     WHERE EXISTS (SELECT 1 FROM Comanda WHERE CAST(ID_Terminal_Origen AS INTEGER) = OLD.ID_Terminal AND ID_Terminal_Origen IS NOT NULL);
END;

CREATE TRIGGER TR_Departamentos_En_Uso BEFORE DELETE ON Departamentos
BEGIN
    SELECT RAISE(ABORT, 'No se puede borrar de Departamentos: en uso en HorasXEmpleado.ID_Departamento')
     WHERE EXISTS (SELECT 1 FROM HorasXEmpleado WHERE CAST(ID_Departamento AS INTEGER) = OLD.ID_Departamento);
END;
