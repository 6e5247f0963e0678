-- The correcting trigger of the clock entries works the cost out in whole numbers, so that a cost is
-- a tie to the cent only where it is one exactly, whatever the amount.
DROP TRIGGER IF EXISTS TR_HorasXEmpleado_Correccion;

CREATE TRIGGER TR_HorasXEmpleado_Correccion AFTER UPDATE OF Hora_Inicio, Hora_Final ON HorasXEmpleado
BEGIN
    UPDATE HorasXEmpleado
       SET Minutos = CASE WHEN NEW.Hora_Inicio IS NULL OR NEW.Hora_Final IS NULL THEN NULL
                          ELSE (strftime('%s', NEW.Hora_Final) - strftime('%s', NEW.Hora_Inicio)) / 60 END
     WHERE ID_Entrada = NEW.ID_Entrada;
    UPDATE HorasXEmpleado
       SET Costo = CASE WHEN EXISTS (SELECT 1 FROM CostosXEmpleado C
                                      WHERE C.ID_Empleado = NEW.Id_Empleado AND C.ID_Departamento = NEW.ID_Departamento)
                        THEN (SELECT (R.Centavos + CASE WHEN 2 * abs(R.Resto) > 6000
                                                             OR (2 * abs(R.Resto) = 6000 AND R.Centavos % 2 <> 0)
                                                        THEN CASE WHEN R.Resto < 0 THEN -1 ELSE 1 END
                                                        ELSE 0 END) / 100.0
                                FROM (SELECT V.N / 6000 AS Centavos, V.N % 6000 AS Resto
                                        FROM (SELECT CAST(HorasXEmpleado.Minutos AS INTEGER)
                                                     * CAST(round(C.Costo_Hora * 10000) AS INTEGER) AS N
                                                FROM CostosXEmpleado C
                                               WHERE C.ID_Empleado = NEW.Id_Empleado
                                                 AND C.ID_Departamento = NEW.ID_Departamento) V) R)
                        ELSE 0 END
     WHERE ID_Entrada = NEW.ID_Entrada;
END;
