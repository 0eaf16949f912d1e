#pragma once
// What the desks over `LoteEnvioNFE` share: the branch and period of the list, its filter and
// order (kept per operator), the list reread on the same row after a step, the two result panes
// and the window's local memory. Each desk gives its own statement, order whitelist and list
// parameters.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QDate>
#include <QStringList>

#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace ui {
class DatasetGrid;
}

namespace nfe {

class TBalcaoDoLote : public TJanela {
    Q_OBJECT
public:
    using TJanela::TJanela;

    // The list of the branch and period under the filter, ordered by a column of the list (its
    // title highlighted); refuses a column that is not one.
    void Pesquisar(const QString &campoOrdem);
    // The stored order, or the internal number when the stored one is no longer a column.
    void btnPesquisarClick();
    void btnFiltrarClick();
    void btnListarGridClick();
    // Both result panes.
    void Resultado(const QStringList &linhas);
    QString TextoDoResultado() const;

    void RestaurarMemorias() override;
    void GravarMemorias() override;

    QDateEdit *edtDe = nullptr, *edtAte = nullptr;
    QLineEdit *edtFilial = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    ui::DatasetGrid *grdDocumentos = nullptr;
    QTextEdit *edtResultado = nullptr;
    QPlainTextEdit *edtResultadoLog = nullptr;
    QStringList Info; // CampoOrdem=..., Ordem=...

    db::Dataset qryFilial{QStringLiteral("qryFilial")};
    db::Dataset qryPesquisa{QStringLiteral("qryPesquisa")};
    db::DataSource dtsPesquisa;
    settings::FormStorage MemoriaLocal;

protected:
    void FormClose(TAcaoFechamento &acao) override;

    // The desk's list statement with its condition and order, the order clause of a column
    // (raising for one not of the list), the list's parameters (`vazia`: the empty list the
    // filter dialog reads its fields from), the key columns a reread looks its row up by, the
    // name of the operator's options, the listing's title.
    virtual QString SqlDaLista(const QString &condicao, const QString &ordem) const = 0;
    virtual QString OrdemDaLista(const QString &coluna) const = 0;
    virtual void ParametrosDaLista(db::Dataset &lista, bool vazia);
    virtual QStringList ChaveDaLinha() const { return {QStringLiteral("NUMINT")}; }
    virtual QString NomeDasOpcoes() const = 0;
    virtual QString TituloDaListagem() const = 0;
    // The filter typed as a condition on the list's columns; by default read against the
    // fields of the empty list.
    virtual QString CondicaoDoFiltro(const QString &filtro);
    // After the branch's row is read again when the memory is restored.
    virtual void AoRestaurarFilial() {}
    // Why the typed branch cannot be listed, read before the list opens; empty when it can.
    virtual QString RecusaDaFilial() { return {}; }
    // Whether the grid groups its rows by the order column, and whether its column layout is
    // kept in the registry for the operator (written when the window closes and before the list
    // is read again, read back after).
    virtual bool AgruparPelaOrdem() const { return false; }
    virtual bool GuardarLayoutDaGrade() const { return false; }

    // The header the desks share: the period "De:" "Até:", the branch typed or chosen by its
    // description, "Pesquisar" and "Mais filtros..." on row `linhaDosBotoes` of the left grid,
    // and the filter's text at the right. A desk puts its own rows in `Esquerda` (the period
    // takes `colunasDoPeriodo` of row 0).
    struct CabecalhoDoBalcao {
        QHBoxLayout *Topo = nullptr;
        QGridLayout *Esquerda = nullptr;
        QComboBox *Filiais = nullptr;
        QPushButton *Pesquisar = nullptr, *Filtrar = nullptr;
    };
    CabecalhoDoBalcao MontarCabecalho(QVBoxLayout *coluna, int linhaDosBotoes = 2, int colunasDoPeriodo = 4);

    // The list's grid over `qryPesquisa` (the desk's statement, unfiltered) with its columns, then
    // the "Resultado" line, returned for a desk's own marks, and the two result panes.
    QHBoxLayout *MontarListaEResultado(QVBoxLayout *coluna, const QStringList &colunas);
    QPushButton *BotaoDoBalcao(const char *nome, const QString &texto);
    // The branches by description into the combo, none chosen; the period from the server's date.
    void CarregarFiliaisEPeriodo(QComboBox *filiais);

    // A move of the list updates the controls (clearing the result panes first, with
    // `limparResultado`); the period, where the desk has one, and the boxes `textos` are kept
    // under their names in the shared key. `DesligarLista` lets the list go, for the destructor.
    void LigarListaEMemorias(std::initializer_list<QLineEdit *> textos, bool limparResultado = true);
    void DesligarLista();

    // The list read again, back on the row it was on.
    void Reatualizar();
    // A step's panel shown, or its refusal told; the list read again either way, since another
    // workstation may have moved the row meanwhile.
    void ExecutarPasso(const std::function<QStringList()> &passo);
    void ReabrirFilial();
    // The branch's certificate file (`CertificadoDigital`), opened with its password, into the
    // desk's component for a step; nothing when the branch names none. Raises when it does not
    // open.
    void AbrirCertificadoDaFilial();
    // "Certificado digital": the branch's certificate into the component (none when it does not
    // open), then the component's answer in both panes; `certificado` takes the name it returns
    // unless the store failed, and otherwise keeps what was typed.
    void EscolherCertificado(QLineEdit *certificado);
    void LerOpcoesDoOperador();
    void GravarOpcoesDoOperador();
    QString IdentificadorDasOpcoes() const;
    bool reabrindo_ = false;

private:
    void abrirListaVazia();
    void restaurarLayoutDaGrade();
    void gravarLayoutDaGrade();
    QString chaveDoLayout() const;
    bool layoutRestaurado_ = false;
};

// The desks' widgets: a date box with its calendar, a link label; a row's integer (0 when null).
QDateEdit *DataDoBalcao(QWidget *dono, const char *nome);
QLabel *LigacaoDoBalcao(QWidget *dono, const char *nome, const QString &texto);
qint64 InteiroDaLinha(const db::Dataset &d, const char *campo);

// The operator's options of a desk: filter, order settings and period (an invalid date is not
// kept). Stored as "key=value" lines like the other windows; the older four bare lines in a
// fixed order are still read so options kept before are not lost.
struct OpcoesDoBalcao {
    QString filtro;
    QStringList info;
    QDate de;
    QDate ate;
};
QStringList LinhasDasOpcoes(const OpcoesDoBalcao &o);
OpcoesDoBalcao OpcoesDasLinhas(const QStringList &linhas);

} // namespace nfe
