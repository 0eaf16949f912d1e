#pragma once
// Printed copies of receivable and payable documents, one block per document with its
// instalments, categories, cost centres and accrual postings, and the billing printout.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
struct CampoPadrao;

namespace sf {
// The collection account's agency as printed: characters 2 to 5 without leading blanks, padded
// with "0" to 4, then "-" and character 6 when it is not blank.
QString AgenciaDaCobranca(const QString &numagencia);
// The account: characters 6 to 10 padded to 5, then "-" and characters 11 to 12 when not blank.
QString ContaDaCobranca(const QString &conta);
// The main query's statement rewritten for payables.
QStringList DocumentosParaPagar(QStringList sql);
}

// The data form of the copies: `Numeracao` collects each document the report reaches while a
// registration of the print is wanted.
class TEspelhoDocFinCopia : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEspelhoDocFinCopia(QWidget *dono = nullptr);

    std::function<void(int numint, QList<int> &lista)> Numeracao;
    QList<int> NumerosImpressos;
    // The report's walk of the main query reached a row (its first and every next one).
    void RegistrarNumeracao();

    // Lines of `Documentos` that the options window rewrites.
    static constexpr int kLinhaCobranca = 3, kLinhaEnderecoDeCobranca = 4, kLinhaBancoDoFornecedor = 5,
                         kLinhaJuncaoCobranca = 7, kLinhaJuncaoCliente = 9, kLinhaImpressao = 11, kLinhaTipos = 13;
    static constexpr int kLinhaObraCC = 6, kLinhaNomeDaObraCC = 7, kLinhaJuncaoObraCC = 10;

    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset DocumentosOrigem{QStringLiteral("DocumentosOrigem")};
    db::Dataset Vendedor{QStringLiteral("Vendedor")};

protected:
    void Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql);
};

// The billing printout: the same documents, addressed when asked to the customer's responsible.
class TEspelhoDocFinCobranca : public TEspelhoDocFinCopia {
    Q_OBJECT
public:
    explicit TEspelhoDocFinCobranca(QWidget *dono = nullptr);
    db::Dataset qryDocBaseResp{QStringLiteral("qryDocBaseResp")};
    // The student's scholarships in the class the receivable bills, the branch's row, and the
    // rows of the installation's `CodBarras` (none where the database has no such object).
    db::Dataset Bolsas{QStringLiteral("Bolsas")};
    db::Dataset Filial{QStringLiteral("Filial")};
    db::Dataset CodBarras{QStringLiteral("CodBarras")};
};

class TEspelhoDocFinanceiro : public TRelatorioFrp {
    Q_OBJECT
public:
    TEspelhoDocFinanceiro(QWidget *dono, bool credito, bool cobranca, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEspelhoDocFinanceiro() override;

    bool Credito;
    bool Cobranca;
    QCheckBox *cbxSoNaoImpresso = nullptr;
    QCheckBox *cbxRegistrarImpressao = nullptr;
    QCheckBox *cbxEmitirParaResponsavel = nullptr;
    settings::FormStorage MemoriaLocal;

    QString Tabela() const { return Credito ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"); }
    static void AdicionarNumeroImpresso(int numint, QList<int> &lista);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AntesDeImprimir() override;
    void AposImprimir(bool ok) override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
    // Text layouts (payables only): the document, its instalments as items, and the first nine
    // categories, cost centres and accrual postings as numbered default fields.
    void PrepararFTO() override;
    void ImprimirRegistrosFTO() override;
    void FinalizarImpressaoFTO() override;

private:
    void PreencherCamposPadraoFTO(TEspelhoDocFinCopia &tela);
    std::vector<std::unique_ptr<CampoPadrao>> CamposEV, CamposCC, CamposCO;
    void ConfigurarVariante();
    TEspelhoDocFinCopia *Tela() const;
    QString caminho_;
};

void AbrirEspelhoDocFinanceiro(bool credito, bool cobranca, std::unique_ptr<TSolicitante> solicitante = {});
