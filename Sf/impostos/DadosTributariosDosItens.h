#pragma once
// "Dados tributários: Edição dos valores unitários": the unit tax values of the current item,
// bound to its row, laid out for the document at hand by ten flags the editor computes.
#include <QDialog>
#include <QString>

class QGroupBox;
class TDBEdicao;
class TEdicaoDocFinanceiro;

namespace sf {

// The layout of the item dialog.
struct FlagsDosDadosTributarios {
    bool FundoDePobreza = false;     // receivable item of CST "10", "30" or "70"
    bool SaidaEstornada = false;     // kind 30 sale referencing a cancelled output
    bool EntradaComST = false;       // kind 7 item of CST "60"
    bool DevolucaoComST = false;     // kinds 19, 20 and a kind 28 sale, item of CST "10", "30" or "70"
    bool Servico = false;            // kinds 1, 2, 4, or a product of type "S"
    bool Transporte = false;         // an entry of a transport service
    bool Importacao = false;         // a purchase from abroad
    bool SimplesNacional = false;    // the issuer is under the Simples Nacional
    bool IPI = false;                // the document carries IPI data
    bool Receber = false;
    bool operator==(const FlagsDosDadosTributarios &) const = default;
};

// The item columns the dialog's typing feeds into the item's calculation; the book columns and
// values it also shows are the calculation's results and stand as typed.
const QStringList &EntradasDosDadosTributarios();

}

class TEdicaoDadosICMSeIPIDosItens : public QDialog {
    Q_OBJECT
public:
    TEdicaoDadosICMSeIPIDosItens(TEdicaoDocFinanceiro &editor, const sf::FlagsDosDadosTributarios &flags);

    QGroupBox *gbxICMS = nullptr, *gbxIPI = nullptr, *gbxPISCOFINS = nullptr, *gbxSN = nullptr, *gbxICMSST = nullptr,
              *gbxICMSSTDevolucao = nullptr, *gbxFCP = nullptr, *gbxAliquotaCargaTributaria = nullptr,
              *gbxImportacao = nullptr, *gbxTransporte = nullptr, *gbxNat_Bc_Cred = nullptr,
              *gbxPedidoCliente = nullptr, *gbxCBSIBS = nullptr;
    // The edit bound to an item column, null when the layout has none.
    TDBEdicao *Edicao(const QString &coluna) const;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};
