#pragma once
// The person's open advances and credits offered to a new document: their balances, the
// proposal by date, and the instalments rebuilt from the ones chosen.
#include <QDate>
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QTableWidget;
class TEdicaoDocFinanceiro;

namespace sf {

struct TAdiantamentoDisponivel {
    int Numint = 0;
    QString Tipo;
    double Valor = 0;   // what is left of it to schedule
    QDate Data;
    double Saldo = 0;   // its value less every instalment of other documents that names it
    int Cadastro = 0;
    QString Nome, Historico;
    bool Vincular = false;
    bool DaPessoa = true; // another person's advance is shown, never used
};

// The advances ('Adiantamento') and credits ('Credito') of the side, paid or received, not written
// off, with a balance; of `pessoa`, or of everyone when `todos`. The document being edited
// (`documento`) does not spend the balance of the advances it is rebuilding. In date order.
std::vector<TAdiantamentoDisponivel> AdiantamentosDisponiveis(bool receber, int pessoa, bool todos, int documento);

// The proposal: in date order, while the value is not covered, the person's advances dated up to
// the last day of the issue month are marked; every other one is unmarked.
void ProporAdiantamentos(std::vector<TAdiantamentoDisponivel> &lista, double valor, const QDate &emissao);

// Refuses a document that cannot take advances: no value, no issue date, a settled first
// instalment.
void ValidarDocumentoParaAdiantamentos(TEdicaoDocFinanceiro &e);

// The instalments rebuilt: one for each marked advance of the person, each advance taking at
// most its balance once, until the value is covered; the first instalment keeps the rest, due on
// the issue date.
void AplicarAdiantamentos(TEdicaoDocFinanceiro &e, const std::vector<TAdiantamentoDisponivel> &lista);

// "Selecionar adiantamentos": the list with its marks, "Mostrar todos" and OK.
class TEdicaoDocFinanceiroAdt : public QDialog {
public:
    TEdicaoDocFinanceiroAdt(TEdicaoDocFinanceiro &e, QWidget *pai = nullptr);
    QCheckBox *chkMostrarTodos = nullptr;
    QTableWidget *grdAdiantamentos = nullptr;
    std::vector<TAdiantamentoDisponivel> Lista;
    // The list read again and proposed anew, the marks typed dropped.
    void Carregar();
    // The marks of the grid into the list.
    void LerMarcas();

private:
    TEdicaoDocFinanceiro &editor_;
};

// "Baixar adiantamentos": validated, chosen, applied on OK.
void SelecionarAdiantamentos(TEdicaoDocFinanceiro &e);
// The link's click.
void LigarBaixaDeAdiantamentos(TEdicaoDocFinanceiro &e);

} // namespace sf
