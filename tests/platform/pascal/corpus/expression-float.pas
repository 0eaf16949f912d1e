//@ value Double 3,5
7 / 2
