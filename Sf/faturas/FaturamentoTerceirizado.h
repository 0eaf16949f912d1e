#pragma once
// Purchases made for a customer (`DOCPAG` with `cliente` and `AFaturar` 'S') billed on to it: the
// list of one customer's purchases in a period, the value of a services billing, the link of
// the ticked purchases to the receivable that billed them ('J') and their reversal ('N').
#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace sf::faturas {

inline constexpr const char *TerceirizadoDesligado =
    "O Tessela não está configurado para usar Faturamento Terceirizado. Para configuá-lo, vá em 'Banco de Dados/Opções', na guia "
    "'Financeiro' e marque a opção 'Utilizar faturamento de contratações terceirizadas'.";
inline constexpr const char *TerceirizadoJaFaturado =
    "O documento nº interno %1 já foi faturado ou estornado por outra estação desde que foi listado; nada foi gravado";

// The list's statement: services ('Nota de serviço') or goods ('Entrada'), the user's filter
// (already built from the filter dialog) and the order field (empty or "Emissão": by issue date).
// Parameters :CLIENTE, :Dataini, :Datafim.
QString SqlDosTerceirizados(bool servicos, const QString &filtro, const QString &ordem);

// A listed purchase as the services billing values it.
struct TTerceirizado {
    int Interno = 0;
    bool Marcado = false;
    double ValorDosItens = 0, ValorFixo = 0, Adicional = 0;  // Adicional in percent
};
// The one service item's value: the fixed sale value plus the purchase's items with the added
// percentage, over the ticked purchases.
double TotalDosServicos(const std::vector<TTerceirizado> &lista);

// The ticked purchases taken out of the billing ('N'), in one transaction; each must still be
// to bill, else nothing is kept.
void EstornarTerceirizados(db::Connection &c, const QList<int> &marcados);
// The ticked purchases billed by receivable `docrec` ('J'), inside the receivable's save; each
// must still be to bill (or already this receivable's), else the save fails.
void VincularTerceirizados(db::Connection &c, int docrec, const QList<int> &marcados);

} // namespace sf::faturas

#include "Repositorio/forms/janela/Janela.h"

#include <QDialog>

class QDateEdit;
class TDBEdicaoPesquisa;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class TEdicao;

// The operation code `codigo` beside its list of the operations in use (description, code),
// read into `lista`; the code is kept in capitals. The lookup belongs to `dono` and must go
// before the list. Given the names of menu items, both offer them to consult and to insert.
TDBEdicaoPesquisa *ListaDasOperacoes(QWidget *dono, TEdicao *codigo, std::unique_ptr<db::Dataset> &lista, const QString &consulta = {},
                                     const QString &inclusao = {});

// "Dados da Nota Fiscal a gerar": the operation and the service of the notes about to be
// generated. "OK" needs both; "Informar depois" leaves them to each note (mrIgnore).
class TPedeServico : public QDialog {
    Q_OBJECT
public:
    explicit TPedeServico(QWidget *dono);
    ~TPedeServico() override;
    bool btnOKClick();
    QString Operacao() const;
    int Servico() const;
    QLineEdit *edtOperacao = nullptr, *edtServico = nullptr;
    // the lookups over the operations and the services (description, code, number, IRRF, ISS)
    TDBEdicaoPesquisa *cbxOperacao = nullptr, *cbxServico = nullptr;
    QPushButton *btnOK = nullptr, *btnDepois = nullptr, *btnCancelar = nullptr;

private:
    std::unique_ptr<db::Dataset> qryOperacoes_, qryServicos_;
};
inline constexpr const char *DadosDaNotaIncompletos = "Todos os dados da nota fiscal a ser gerada devem ser informados";

// The outsourced purchases of one customer in a period, services or goods; "Gerar" opens the
// financial-document editor on a receivable for the customer filled from the ticked ones, whose
// save links them; "Estornar" takes the ticked ones out of the billing.
class TMontarFaturamentoTerceirizado : public TJanela {
    Q_OBJECT
public:
    TMontarFaturamentoTerceirizado(QWidget *dono, bool estorno, bool servicos);
    ~TMontarFaturamentoTerceirizado() override;
    bool NaoInicializado() const { return naoInicializado_; }

    void Pesquisar(const QString &ordem);
    // "Mais filtros...": the filter dialog over the list's columns; OK rewrites the memo.
    void btnFiltrarClick();
    QString Ordem() const { return ordem_; }
    void btnGerarClick();
    QList<int> Marcados() const;
    std::vector<sf::faturas::TTerceirizado> Lista() const;

    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtCliente = nullptr;
    TDBEdicaoPesquisa *cbxCliente = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    QTreeWidget *grdDocfinO = nullptr;
    QPushButton *btnFiltrar = nullptr, *btnPesquisar = nullptr, *btnGerar = nullptr, *btnFechar = nullptr;
    TPedeServico *PedeServico = nullptr;

private:
    // The list with its columns and no row, for the filter before the first search.
    void AbrirSemLinhas();
    std::unique_ptr<db::Dataset> qryTerceirizados_, qryClientes_;
    bool estorno_, servicos_, naoInicializado_ = false;
    QString ordem_;
};

namespace sf::faturas {
void AbrirFaturamentoTerceirizado(bool servicos, bool estorno);
}
