#pragma once
// The account and cheque document the cheque windows work on (grouping, its reversal, the
// printing of cheques): the codes the operator types and, beside them, what they name.
#include <QString>

class QGridLayout;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace banking {

// The bank's name of the company account of that code; empty for a blank or unknown code.
QString NomeDoBancoDaConta(const QString &codigo);
// The description of the cheque document of that code (blanks aside, in capitals) in the
// general register; empty for a blank code or one that is not a cheque's.
QString DescricaoDoDocumentoDeCheque(const QString &codigo);

// The rows "Conta" and "Documento" at the top of `grade`: each code of three characters, and
// read-only beside it the bank's name or the document's description.
struct TCamposContaEDocumento {
    QLineEdit *CodConta = nullptr;
    QLineEdit *Nomebanco = nullptr;
    QLineEdit *CodDoc = nullptr;
    QLineEdit *DescDoc = nullptr;
};
TCamposContaEDocumento MontarContaEDocumento(QWidget *dono, QGridLayout *grade);

// A list with no rows says why, on a row that cannot be selected: no search made yet, or a
// search that found nothing.
void MostrarListaSemDocumentos(QTreeWidget *lista, bool pesquisado);

} // namespace banking
