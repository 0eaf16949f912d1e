#pragma once
// A billing-only sale filled from an approved budget of the partner firm's database, read
// under the name the installation attaches it ("Tervanis"): the budget checked, its customer
// found here by CPF/CNPJ or by name or copied in one transaction, and the header, items,
// sellers and instalments of the new document taken from the budget.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TEdicaoDocFinanceiro;

// "Orçamento QXW": the number of the budget to import.
class TPedeOrcamentoQXW : public QDialog {
    Q_OBJECT
public:
    explicit TPedeOrcamentoQXW(QWidget *dono);
    QLineEdit *edtOrcamento = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;
    // "É preciso informar o orçamento." for an empty text; otherwise closes with OK.
    void btnOKClick();
    int Orcamento() const { return orcamento_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int orcamento_ = 0;
};

namespace sf {

// The budget and its customer as the partner holds them; Numorc 0 when there is no such budget.
struct ClienteDoOrcamentoQXW {
    int Numorc = 0;
    QString Sitorc, Nomecad, Cgccpf;
    int Numcad = 0;
};
ClienteDoOrcamentoQXW BuscarClienteDoOrcamentoQXW(int numorc);
// The receivable that imported the budget already, or 0.
int OrcamentoQXWImportado(int numorc);
// The customer here with that CPF/CNPJ (none for an empty one), or with that exact name; 0 when none.
int BuscarClientePorCPF(const QString &cgccpf);
int BuscarClientePorNome(const QString &nomecad);
// Copies the budget's own registration and its customer data here in one transaction and
// classifies it as 'Cliente'; the new registration number. An error undoes all of it.
int IncluirClienteDoOrcamento(const ClienteDoOrcamentoQXW &cliente);
// Fills the open document from the budget for customer `cliente` (its header, items under the
// item contract, sellers when the budget has any, freight above 0, instalments always).
void ImportarOrcamento(TEdicaoDocFinanceiro &e, int numorc, int cliente);
// "Importar Orçamento QXW": asks for the number and runs the whole import.
void lblImportaOrcamentoClick(TEdicaoDocFinanceiro &e);

void LigarImportacaoDeOrcamento(TEdicaoDocFinanceiro &e);

} // namespace sf
