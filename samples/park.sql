-- The inventory of a small town park; park.kvd is its plan. Trees 19 and 20 are drawn but not linked yet.

CREATE TABLE trees (
    id INTEGER PRIMARY KEY,
    species VARCHAR(30) NOT NULL,
    botanical_name VARCHAR(60),
    height REAL,
    planted DATE,
    health VARCHAR(10) DEFAULT 'good'
);
INSERT INTO trees VALUES
    (1, 'Oak', 'Quercus robur', 22.5, '1921-11-04', 'good'),
    (2, 'Lime', 'Tilia cordata', 17, '1958-10-20', 'good'),
    (3, 'Lime', 'Tilia cordata', 16.5, '1958-10-20', 'good'),
    (4, 'Lime', 'Tilia cordata', 14, '1958-10-20', 'poor'),
    (5, 'Birch', 'Betula pendula', 11.25, '1998-03-15', 'good'),
    (6, 'Birch', 'Betula pendula', 9.5, '2001-03-15', 'fair'),
    (7, 'Beech', 'Fagus sylvatica', 26, '1904-04-12', 'fair'),
    (8, 'Willow', 'Salix alba', 13, '1987-04-02', 'good'),
    (9, 'Willow', 'Salix alba', 12, '1987-04-02', 'fair'),
    (10, 'Alder', 'Alnus glutinosa', 15, '1979-11-18', 'good'),
    (11, 'Oak', 'Quercus robur', 19, '1950-11-02', 'good'),
    (12, 'Maple', 'Acer campestre', 8, '2009-10-30', 'good'),
    (13, 'Chestnut', 'Castanea sativa', 20.5, '1936-03-28', 'poor'),
    (14, 'Cherry', 'Prunus avium', 6, '2016-03-21', 'good'),
    (15, 'Cherry', 'Prunus avium', 6.5, '2016-03-21', 'good'),
    (16, 'Cherry', 'Prunus avium', 5.5, '2018-03-19', 'fair'),
    (17, 'Pine', 'Pinus sylvestris', 24, '1947-10-09', 'good'),
    (18, 'Rowan', 'Sorbus aucuparia', 4, '2022-11-05', 'good'),
    (19, 'Hornbeam', 'Carpinus betulus', 2.5, '2025-03-08', 'good'),
    (20, 'Yew', 'Taxus baccata', 1.5, NULL, 'good');

CREATE TABLE lamps (
    circuit VARCHAR(2),
    number INTEGER,
    watts INTEGER,
    inspected DATE,
    PRIMARY KEY (circuit, number)
);
INSERT INTO lamps VALUES
    ('A', 1, 40, '2025-09-02'),
    ('A', 2, 40, '2025-09-02'),
    ('A', 3, 40, '2025-09-02'),
    ('A', 4, 40, '2024-08-27'),
    ('B', 1, 25, '2025-09-03'),
    ('B', 2, 25, '2025-09-03'),
    ('B', 3, 25, NULL),
    ('B', 4, 25, '2025-09-03');

CREATE TABLE benches (
    id INTEGER PRIMARY KEY,
    material VARCHAR(20),
    seats INTEGER,
    plaque TEXT,
    cost DECIMAL(8,2)
);
INSERT INTO benches VALUES
    (1, 'oak', 3, 'In memory of Ada Finch', 840),
    (2, 'oak', 3, NULL, 840),
    (3, 'steel', 4, 'The Allotment Society', 1120.5),
    (4, 'steel', 4, NULL, 1120.5),
    (5, 'larch', 2, 'O''Neill''s Bakery', 615.75);
