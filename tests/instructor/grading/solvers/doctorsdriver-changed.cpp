#error the student's own driver was built
