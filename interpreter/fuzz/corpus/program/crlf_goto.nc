G1X1
N1 G01 X1 Y1
GOTO 1
/G0X5
(comment
*star
X
