-- A tax type that a product carries cannot be deleted: the products refer to it. Links to a tax
-- type deleted before charge nothing: they go.
DELETE FROM ImpuestosXProducto WHERE ID_Tipo_Impuesto NOT IN (SELECT ID_Tipo_Impuesto FROM Tipos_Impuesto);

CREATE TABLE ImpuestosXProducto_nueva (
    ID_Tipo_Impuesto   INTEGER NOT NULL REFERENCES Tipos_Impuesto (ID_Tipo_Impuesto),
    ID_Producto        INTEGER NOT NULL,
    Incluir_en_precio  BIT INTEGER DEFAULT 0,
    PRIMARY KEY (ID_Producto, ID_Tipo_Impuesto)
);
INSERT INTO ImpuestosXProducto_nueva (ID_Tipo_Impuesto, ID_Producto, Incluir_en_precio)
    SELECT ID_Tipo_Impuesto, ID_Producto, Incluir_en_precio FROM ImpuestosXProducto;
DROP TABLE ImpuestosXProducto;
ALTER TABLE ImpuestosXProducto_nueva RENAME TO ImpuestosXProducto;

-- A key the windows compute is never given again once its row is deleted, whoever made the row:
-- each delete records the key it removes as given. The keys in use now count already, as the next
-- key is above the largest in use.

CREATE TRIGGER TR_Empleado_Ultima_Clave AFTER DELETE ON Empleado
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Empleado', OLD.ID_Empleado);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Empleado WHERE Tabla = 'Empleado' AND Clave < OLD.ID_Empleado;
END;

CREATE TRIGGER TR_Categoria_Ultima_Clave AFTER DELETE ON Categoria
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Categoria', OLD.ID_Categoria);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Categoria WHERE Tabla = 'Categoria' AND Clave < OLD.ID_Categoria;
END;

CREATE TRIGGER TR_Menu_Ultima_Clave AFTER DELETE ON Menu
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Menu', OLD.ID_Menu);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Menu WHERE Tabla = 'Menu' AND Clave < OLD.ID_Menu;
END;

CREATE TRIGGER TR_Tipo_Modificador_Ultima_Clave AFTER DELETE ON Tipo_Modificador
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Tipo_Modificador', OLD.ID_Tipo_Modificador);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Tipo_Modificador WHERE Tabla = 'Tipo_Modificador' AND Clave < OLD.ID_Tipo_Modificador;
END;

CREATE TRIGGER TR_Grupo_Modificadores_Ultima_Clave AFTER DELETE ON Grupo_Modificadores
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Grupo_Modificadores', OLD.ID_Grupo_Modificadores);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Grupo_Modificadores WHERE Tabla = 'Grupo_Modificadores' AND Clave < OLD.ID_Grupo_Modificadores;
END;

CREATE TRIGGER TR_Tipos_Impuesto_Ultima_Clave AFTER DELETE ON Tipos_Impuesto
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Tipos_Impuesto', OLD.ID_Tipo_Impuesto);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Tipo_Impuesto WHERE Tabla = 'Tipos_Impuesto' AND Clave < OLD.ID_Tipo_Impuesto;
END;

CREATE TRIGGER TR_Producto_Ultima_Clave AFTER DELETE ON Producto
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Producto', OLD.ID_Producto);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Producto WHERE Tabla = 'Producto' AND Clave < OLD.ID_Producto;
END;

CREATE TRIGGER TR_SubMenu_Ultima_Clave AFTER DELETE ON SubMenu
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('SubMenu', OLD.ID_SubMenu);
    UPDATE Ultima_Clave SET Clave = OLD.ID_SubMenu WHERE Tabla = 'SubMenu' AND Clave < OLD.ID_SubMenu;
END;

CREATE TRIGGER TR_Secciones_Paquete_Ultima_Clave AFTER DELETE ON Secciones_Paquete
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Secciones_Paquete', OLD.ID_Seccion_Paquete);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Seccion_Paquete WHERE Tabla = 'Secciones_Paquete' AND Clave < OLD.ID_Seccion_Paquete;
END;

CREATE TRIGGER TR_Grupo_Impresoras_Ultima_Clave AFTER DELETE ON Grupo_Impresoras
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Grupo_Impresoras', OLD.ID_Grupo_Impresoras);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Grupo_Impresoras WHERE Tabla = 'Grupo_Impresoras' AND Clave < OLD.ID_Grupo_Impresoras;
END;

CREATE TRIGGER TR_Tipo_Cortesia_Ultima_Clave AFTER DELETE ON Tipo_Cortesia
BEGIN
    INSERT OR IGNORE INTO Ultima_Clave (Tabla, Clave) VALUES ('Tipo_Cortesia', OLD.ID_Tipo_Cortesia);
    UPDATE Ultima_Clave SET Clave = OLD.ID_Tipo_Cortesia WHERE Tabla = 'Tipo_Cortesia' AND Clave < OLD.ID_Tipo_Cortesia;
END;
