#pragma once
// The reports over the service orders: "Relatório de OS" (the orders of a request period with
// their realisations), "Totalização De OS Preventiva" (done and open preventive orders) and
// "Listagem de OS Liberadas" (the released preventive orders, equipment by equipment).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QVariantMap>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;

// A code typed, or picked by its description from a list, with the list following the code.
struct TCodigoEDescricao {
    QLineEdit *Codigo = nullptr;
    QComboBox *Descricao = nullptr;
    QString Texto() const;          // the code typed, trimmed
    QString TextoDaDescricao() const; // the description of that code, empty when unknown
};

// A code edit (`codigo`, at most `tamanho` characters, its look-up `consulta`) and its description
// list (`lista`), children of `pai`, labelled `rotulo` on `linha` of `caixa`.
TCodigoEDescricao MontarCodigoEDescricao(QWidget *pai, QGridLayout *caixa, int linha, const QString &rotulo, const char *codigo,
                                          const char *lista, const char *consulta, int tamanho);
// The description list over `sql` (description, code) after an empty row, the values given bound
// by name; only the empty row while no company is open.
void PreencherDescricoes(QComboBox *lista, const QString &sql, const QVariantMap &valores = {});
// The list shows the typed code's description, or the empty row.
void SelecionarDescricao(const TCodigoEDescricao &par);

class TRelatorioDeOSVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDeOSVisualizacao(QWidget *dono = nullptr);
    db::Dataset Intervencoes{QStringLiteral("Intervencoes")};
};

class TTotalizacaoDeOSPVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TTotalizacaoDeOSPVisualizacao(QWidget *dono = nullptr);
    db::Dataset Intervencoes{QStringLiteral("Intervencoes")};
};

class TListagemDeOSLiberadasVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeOSLiberadasVisualizacao(QWidget *dono = nullptr);
    db::Dataset OrdemsDeServico{QStringLiteral("OrdemsDeServico")};
};

// What the service-order report and the preventive totals share: place, group and period.
class TRelatorioDoPeriodoDeOS : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelatorioDoPeriodoDeOS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante);

    TCodigoEDescricao Local, Grupo;
    QLineEdit *&edtLocal = Local.Codigo;
    QComboBox *&cbxLocal = Local.Descricao;
    QLineEdit *&edtGrupo = Grupo.Codigo;
    QComboBox *&cbxGrupo = Grupo.Descricao;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;

    QString DescricaoDasOpcoes() override;
    void PassarParametros() override;

protected:
    // The controls of both windows on the Opções tab from `linha` on; the next free row.
    int MontarOpcoes();
    // The place and group conditions, their values bound as :Local and :Grupo.
    QStringList CondicoesDoLocalEGrupo(const QString &colunaDoGrupo) const;
    // The statement's "/*where*/" mark (any case) replaced by " and " and the conditions.
    static QString AplicarNaMarca(const QString &sql, const QStringList &condicoes);
};

class TRelatorioDeOS : public TRelatorioDoPeriodoDeOS {
    Q_OBJECT
public:
    explicit TRelatorioDeOS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QComboBox *cbxImprimir = nullptr, *cbxTipo = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    void PassarParametros() override;

private:
    QList<QPair<QString, QVariant>> valoresDoFiltro_;
};

class TTotalizacaoDeOSP : public TRelatorioDoPeriodoDeOS {
    Q_OBJECT
public:
    explicit TTotalizacaoDeOSP(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
};

class TListagemDeOSLiberadas : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeOSLiberadas(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioDeOS(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirTotalizacaoDeOSP(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirListagemDeOSLiberadas(std::unique_ptr<TSolicitante> solicitante = {});
