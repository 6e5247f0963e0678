-- A key file's check value binds the database only once that key file has deciphered one of its
-- passwords. The value that an upgrade took from whatever key file it found (another
-- installation's, or one a later set-up wrote anew) was never shown to: the values kept so far
-- count as unproven until a password typed at the login deciphers under the key file present.
ALTER TABLE KeyFileCheck ADD COLUMN Proven INTEGER NOT NULL DEFAULT 0;
