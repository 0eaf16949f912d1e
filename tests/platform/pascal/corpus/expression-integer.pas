//@ value Integer 5
1 + 2 * 3 - (4 div 2)
