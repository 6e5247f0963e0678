-- The end of day records the copies of terminal databases it keeps aside for their refused rows,
-- so that every later end of day tries those rows again and says which still wait.
CREATE TABLE EndOfDayKeptCopy (
    FileName           VARCHAR(260) NOT NULL PRIMARY KEY,
    TerminalId         INTEGER,
    TerminalName       VARCHAR(25) NOT NULL,
    ClosedDate         CHAR(8),
    RunId              INTEGER,
    KeptByRun          INTEGER,
    Digest             VARCHAR(64),
    State              VARCHAR(10) NOT NULL DEFAULT 'waiting' CHECK (State IN ('waiting', 'collected')),
    RowsRefused        INTEGER NOT NULL DEFAULT 0,
    Refused            TEXT,
    Accounts           TEXT,
    ErrorText          TEXT,
    CheckedAt          DATETIME TEXT
);
