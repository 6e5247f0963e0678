-- The check value of the key file whose cipher key enciphered the employees' passwords (a digest,
-- never the key), written once a key file has deciphered one of the database's passwords.
CREATE TABLE KeyFileCheck (
    Id                 INTEGER PRIMARY KEY CHECK (Id = 1),
    Digest             VARCHAR(64) NOT NULL
);
