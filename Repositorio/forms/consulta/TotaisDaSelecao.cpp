/*
 * Sums the data set's "Valor" column in one pass and writes the results into three boxes. The two
 * steps share only TTotaisDaSelecao, so the sums can be used without the boxes.
 */
#include "Repositorio/forms/consulta/TotaisDaSelecao.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"

#include <QLineEdit>
#include <QLocale>

TTotaisDaSelecao SomarValoresDaSelecao(db::Dataset &d, const ui::DatasetGrid &grade)
{
    TTotaisDaSelecao t;
    const QList<int> linhas = grade.selectedRows();
    if (d.isActive()) {
        const int atual = d.recNo();
        int i = 0;
        for (d.first(); !d.eof(); d.next(), ++i) {
            const double v = d.fieldByName(QStringLiteral("Valor")).asFloat();
            t.Total += v;
            if (linhas.contains(i))
                t.Marcado += v;
        }
        // A position of 0 or less names no row to return to, so the cursor then stays where the
        // loop left it.
        if (atual > 0)
            d.setRecNo(atual);
    }
    return t;
}

void MostrarTotaisDaSelecao(const TTotaisDaSelecao &t, QLineEdit *naoMarcado, QLineEdit *marcado, QLineEdit *diferenca)
{
    const auto moeda = [](double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); };
    const double naoMarcadoValor = t.Total - t.Marcado;
    naoMarcado->setText(moeda(naoMarcadoValor));
    marcado->setText(moeda(t.Marcado));
    // With a Total of 100 and 30 marked, the boxes show 70, 30 and 30 - 70 = -40.
    diferenca->setText(moeda(t.Marcado - naoMarcadoValor));
}
