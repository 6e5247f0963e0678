-- The login keeps the moment of an employee's last failed password: the last one able to
-- administer is never suspended for his failures, and waits before his next try instead, also
-- after a restart and at another station.
ALTER TABLE Empleado ADD COLUMN Ultimo_Fallo DATETIME TEXT;
