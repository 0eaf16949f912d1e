#pragma once
// The totals of a list where the operator marks documents by selecting their rows: what is
// marked, what is not, and the difference between the two.
class QLineEdit;
namespace db {
class Dataset;
}
namespace ui {
class DatasetGrid;
}

struct TTotaisDaSelecao {
    double Total = 0;
    double Marcado = 0;
};

// The column "Valor" summed over every row of the grid's data set and over the rows the grid has
// selected; the current row is kept.
TTotaisDaSelecao SomarValoresDaSelecao(db::Dataset &d, const ui::DatasetGrid &grade);

// The boxes "Não marcado", "Marcado" and "Diferença" (marked less unmarked), in money.
void MostrarTotaisDaSelecao(const TTotaisDaSelecao &t, QLineEdit *naoMarcado, QLineEdit *marcado, QLineEdit *diferenca);
