#pragma once
// The copies of payables and receivables used as payment vouchers, payment authorisations and
// receivable mirrors: the expense copy, the copy with due dates, and the payable and receivable
// copies by due date. Three of them can mark what they printed as printed.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
struct CampoPadrao;

// What the four copies' data forms share: `Documentos` walked by the report as "frpCampos",
// its details, and the list of the documents a registering print reached.
class TEspelhoCopiaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEspelhoCopiaVisualizacao(QWidget *dono = nullptr);

    std::function<void(int numint, QList<int> &lista)> RotinaDeRegistro;
    QList<int> DocumentosImpressos;
    void RegistrarNumeracao();

    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentroCusto{QStringLiteral("CentroCusto")};
    db::Dataset Obra{QStringLiteral("Obra")};

    // The line of `Documentos` where "Só os não impressos" puts its condition.
    int LinhaSitImp = -1;

protected:
    void Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql, bool comMestre = true);
    // Objects named detCategoria and detCentroCusto print the codes under the dictionary's mask.
    void CodigosComMascara();
};

class TEspelhoDespesaCopiaVisualizacao : public TEspelhoCopiaVisualizacao {
    Q_OBJECT
public:
    explicit TEspelhoDespesaCopiaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::Dataset ISSporAliquota{QStringLiteral("ISSporAliquota")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
};

class TEspelhoDespesaVencimentoVisualizacao : public TEspelhoCopiaVisualizacao {
    Q_OBJECT
public:
    explicit TEspelhoDespesaVencimentoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::Dataset ISSporAliquota{QStringLiteral("ISSporAliquota")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset Empresa{QStringLiteral("Empresa")};
};

// One page per instalment (a row of DocFinO): "Autorização de pagamento" for payables,
// "Espelho de contas a receber" for receivables.
class TEspelhoPorVencimentoVisualizacao : public TEspelhoCopiaVisualizacao {
    Q_OBJECT
public:
    TEspelhoPorVencimentoVisualizacao(QWidget *dono, bool receber);
    const bool Receber;
    db::Dataset Empresa{QStringLiteral("Empresa")};
};

class TEspelhoComumVencimentosVisualizacao : public TEspelhoPorVencimentoVisualizacao {
    Q_OBJECT
public:
    explicit TEspelhoComumVencimentosVisualizacao(QWidget *dono = nullptr) : TEspelhoPorVencimentoVisualizacao(dono, false) {}
};

class TEspelhoReceberVencimentosVisualizacao : public TEspelhoPorVencimentoVisualizacao {
    Q_OBJECT
public:
    explicit TEspelhoReceberVencimentosVisualizacao(QWidget *dono = nullptr) : TEspelhoPorVencimentoVisualizacao(dono, true) {}
};

// The options window of a copy. With `registra` it has "Só os não impressos" and the hidden
// "Registrar impressão", and marks with SITIMP 'J' the documents of `tabela` a confirmed print
// reached; with `memoria` both boxes are kept with the window.
class TEspelhoCopia : public TRelatorioFrp {
    Q_OBJECT
public:
    TEspelhoCopia(QWidget *dono, const QString &nome, const QString &titulo, bool registra, const QString &tabela, bool memoria,
                  std::unique_ptr<TSolicitante> solicitante);

    QCheckBox *cbxSoNaoImpresso = nullptr;
    QCheckBox *cbxRegistrarImpressao = nullptr;
    // The marking statement; each run adds the bound list of its own documents.
    const QString updDocfin;
    settings::FormStorage MemoriaLocal;

    static void AdicionarNumeroImpresso(int numint, QList<int> &lista);

    void PrepararTelaDeVisualizacao() override;
    void AntesDeImprimir() override;
    void AposImprimir(bool ok) override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;

protected:
    TEspelhoCopiaVisualizacao *Tela() const;
    const QString Tabela;
    const bool ComMemoria;
};

// Also printed by text layouts with items: the documents ("DOCFIN") with their items
// ("DOCFINIT"), and nine numbered rows of the categories, entries, instalments and ISS by rate.
class TEspelhoDespesaCopia : public TEspelhoCopia {
    Q_OBJECT
public:
    explicit TEspelhoDespesaCopia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEspelhoDespesaCopia() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararFTO() override;
    void ImprimirRegistrosFTO() override;
    void FinalizarImpressaoFTO() override;
    // Asked between items: true stops the print after the current item, its document closed.
    std::function<bool()> CancelarFTO;

private:
    std::vector<std::unique_ptr<CampoPadrao>> camposEV_, camposCO_, camposVC_, camposIS_;
};

class TEspelhoDespesaVencimento : public TEspelhoCopia {
    Q_OBJECT
public:
    explicit TEspelhoDespesaVencimento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TEspelhoComumVencimentos : public TEspelhoCopia {
    Q_OBJECT
public:
    explicit TEspelhoComumVencimentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

class TEspelhoReceberVencimentos : public TEspelhoCopia {
    Q_OBJECT
public:
    explicit TEspelhoReceberVencimentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

namespace sf {
// Report objects named detCategoria and detCentroCusto print the current category's and cost
// centre's code as the field shows it, under the data dictionary's mask.
void CodigosComMascara(report::Report &relatorio, db::Dataset &categorias, const QString &campoCategoria, db::Dataset &centros,
                       const QString &campoCentro);
// A category code "010203" as "01.02.03"; a cost-centre code's first four digits "0102" as
// "01.02" — the groups the authorisation prints.
QString EventoEmGrupos(const QString &codigo);
QString DestinoEmGrupos(const QString &codigo);
// The account kind and the payment form of a supplier's bank data as the authorisation prints them.
QString TipoDeConta(const QString &codigo);
QString FormaDePagamento(const QString &codigo);
}

void AbrirEspelhoDespesaCopia(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEspelhoDespesaVencimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEspelhoComumVencimentos(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEspelhoReceberVencimentos(std::unique_ptr<TSolicitante> solicitante = {});
