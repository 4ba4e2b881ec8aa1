C     Old-runtime baseline of the whole-run benchmark: the records of
C     texpole and strainsweep, in their formats, counts, files and order,
C     written through the formatted WRITE of the f2c runtime, with no
C     geometry. The values only walk through the ranges of the real ones,
C     so that every field is converted afresh.
C     Input: 1 NGRAIN NPOLE (texpole, full Euler space) or 2 NSTEP 0.
      PROGRAM OLDRT
      INTEGER MODE, N1, N2
      READ (*, *) MODE, N1, N2
      IF (MODE .EQ. 1) CALL TEXPOL(N1, N2)
      IF (MODE .EQ. 2) CALL SWEEP(N1)
      END

      SUBROUTINE TEXPOL(NGRAIN, NPOLE)
      INTEGER NGRAIN, NPOLE, IG, IP, IV, IU, K
      DOUBLE PRECISION X, Y, A1, A2, A3, P(3), Q(3)
      CHARACTER*16 NAME
      DO 10 IV = 0, 12
         IF (IV .EQ. 0) THEN
            WRITE (NAME, '(I3,A)') NPOLE, '-MATRIX.TXT'
         ELSE
            WRITE (NAME, '(I3,A,I2.2,A)') NPOLE, '-TWIN-', IV, '.TXT'
         END IF
         OPEN (UNIT=20+IV, FILE=NAME, STATUS='NEW')
         IF (IV .EQ. 0) THEN
            NAME = 'PHIS-MATRIX.TXT'
         ELSE
            WRITE (NAME, '(A,I2.2,A)') 'PHIS-TWIN-', IV, '.TXT'
         END IF
         OPEN (UNIT=40+IV, FILE=NAME, STATUS='NEW')
   10 CONTINUE
      X = 0.0D0
      Y = 0.5D0
      A1 = 10.0D0
      A2 = 20.0D0
      A3 = 30.0D0
      K = 12
      IF (NPOLE .EQ. 100) K = 6
      IF (NPOLE .EQ. 111) K = 8
      DO 40 IG = 1, NGRAIN
         DO 30 IP = 1, K
            DO 20 IU = 1, 12
               X = X + 0.618034D0
               IF (X .GT. 1.0D0) X = X - 1.9D0
               Y = Y - 0.414214D0
               IF (Y .LT. -1.0D0) Y = Y + 1.9D0
               WRITE (20+IU, '(F8.4,2X,F8.4)') X, Y
   20       CONTINUE
            WRITE (20, '(F8.4,2X,F8.4)') Y, X
   30    CONTINUE
         DO 35 IU = 0, 12
            A1 = A1 + 37.3D0
            IF (A1 .GT. 90.0D0) A1 = A1 - 90.0D0
            A2 = A2 + 51.7D0
            IF (A2 .GT. 90.0D0) A2 = A2 - 90.0D0
            A3 = A3 + 13.9D0
            IF (A3 .GT. 90.0D0) A3 = A3 - 90.0D0
            WRITE (40+IU, '(F8.4,2X,F8.4,2X,F8.4)') A1, A2, A3
   35    CONTINUE
   40 CONTINUE
      P(1) = 0.5D0 * NGRAIN
      P(2) = 0.25D0 * NGRAIN
      P(3) = -0.125D0 * NGRAIN
      Q(1) = 1.1D0 * NGRAIN
      DO 50 K = 1, 3
         WRITE (*, 100) P(1), P(2), P(3), Q(1), DBLE(NGRAIN)
         WRITE (*, 110) 0.1D0 * K
   50 CONTINUE
  100 FORMAT ('--------------------------------------------------',/,
     &        'net P:','[',3F12.4,']',' MAGF=',F12.4,' MAGA=',F12.4)
  110 FORMAT ('the total elongation for the polycrystal is:',F8.4)
      END

      SUBROUTINE SWEEP(NSTEP)
      INTEGER NSTEP, K
      DOUBLE PRECISION E1, E2, E3
      OPEN (UNIT=11, FILE='STRAIN-COPPER.TXT', STATUS='NEW')
      E1 = 0.01D0
      E2 = -0.02D0
      E3 = 0.03D0
      DO 10 K = 1, NSTEP
         E1 = E1 * 1.01D0
         E2 = E2 * 0.99D0
         E3 = -E3
         WRITE (11, '(F16.9,2X,F16.9,2X,F16.9,2X,F16.9)')
     &        DBLE(K - 1), E1, E2, E3
   10 CONTINUE
      END
