#pragma once
// The one window that issues printed service invoices, RPAs, billing forms and labels, goods
// invoices and their reprints, transport documents, consumption mirrors and grant receipts:
// seventeen modes fixed when it is made, numbering what it prints when asked.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Sf/impressao/NumeracaoDeNotas.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
struct CampoPadrao;

// The data form of an issued document: `Documentos` (the main query) and its `Itens`; while a
// numbered print runs, `RotinaDeNumeracao` numbers each document the report reaches.
class TEspelhoDocEmitido : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TEspelhoDocEmitido(QWidget *dono, const QString &nome, bool registroDeEntrada);

    std::function<void(db::Dataset &documentos, bool registroDeEntrada)> RotinaDeNumeracao;
    bool RegistroNaRotina;

    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::DataSource dtsItens{&Itens};
    // Per ISS rate of the items (BaseISS, AliquotaISS, ValorISS), in the forms that print ISS.
    db::Dataset ISSporAliquota{QStringLiteral("ISSporAliquota")};

protected:
    void Detalhe(db::Dataset &d, const QString &relatorio, const QStringList &sql);
    void Layout(const QString &titulo);
    // The customer's name and address, which the per-customer labels have without a document.
    void LayoutDeEtiqueta(const QString &titulo);
};

#define TESSELA_FORMA_EMITIDA(Classe)             \
    class Classe : public TEspelhoDocEmitido {    \
    public:                                       \
        explicit Classe(QWidget *dono = nullptr); \
    };
TESSELA_FORMA_EMITIDA(TEspelhoDocSerNS)
TESSELA_FORMA_EMITIDA(TEspelhoDocSerCobranca)
#undef TESSELA_FORMA_EMITIDA

// The internal consumption exit: the document with its place and kind, its items with the
// product and the asset they went to, categories, cost centres and the accrual entry's lines.
class TEspelhoDocSaidaConsumo : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocSaidaConsumo(QWidget *dono = nullptr);
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
};

// The receipt of a scholarship paid: the person paid, gross, net, the IRRF payable it generated,
// and its instalments, items, provision lines and categories; printed twice on the page.
class TEspelhoDocSerBolsa : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocSerBolsa(QWidget *dono = nullptr);
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
};

// The goods invoices of the receivable side (sale, transfer, return): each item with the place
// of its IPI code among the document's (pre-printed forms list each code once and refer to it by
// number) and its product specification; with the installation option
// EspelhoVendaItensAgrupados also the items grouped by product type, with their own codes.
class TEspelhoDocVenda : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    TEspelhoDocVenda(QWidget *dono, const QString &nome);
    db::Dataset CodigoIPI{QStringLiteral("CodigoIPI")};
    db::Dataset Especificacao{QStringLiteral("Especificacao")};
    db::Dataset ItensGrupo{QStringLiteral("ItensGrupo")};
    db::Dataset CodigoIPIGrupo{QStringLiteral("CodigoIPIGrupo")};
    db::Dataset Componentes{QStringLiteral("Componentes")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset CodigosFiscais{QStringLiteral("CodigosFiscais")};
    db::Dataset Transportadora{QStringLiteral("Transportadora")};
    db::Dataset Vendedores{QStringLiteral("Vendedores")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    // The branches of the document's place and of its destination, with the company's CNPJ
    // (transfers and returns; the sale invoice reads neither).
    db::Dataset Filial{QStringLiteral("Filial")};
    db::Dataset FilialDestino{QStringLiteral("FilialDestino")};
    // Puts CodigoIPI on the code of the current item and reads the item's specification.
    void ExecutarAoMovimentarItens(db::Dataset &itens);
    void ExecutarAoMovimentarItensGrupo(db::Dataset &itens);
};

#define TESSELA_FORMA_DE_VENDA(Classe)            \
    class Classe : public TEspelhoDocVenda {      \
    public:                                       \
        explicit Classe(QWidget *dono = nullptr); \
    };
namespace sf {
// A CFOP of four digits as 0.000; anything else as it is.
QString CFOPFormatado(const QString &cfop);
// A branch's CNPJ: the root of the company's with the branch's establishment as 0000-00; an
// establishment kept without its check digits has them computed.
QString CNPJDaFilial(const QString &cnpjDaEmpresa, const QString &estabelecimento);
} // namespace sf

TESSELA_FORMA_DE_VENDA(TEspelhoDocVenNP)
TESSELA_FORMA_DE_VENDA(TEspelhoDocVenTRF)
TESSELA_FORMA_DE_VENDA(TEspelhoDocVenRetornoVenda)
#undef TESSELA_FORMA_DE_VENDA

// The receipt of an autonomous worker: the RPA with its linked payables, the worker's
// registration, instalments, items, entries and categories, and the transport documents it pays
// with their vehicles and driver.
class TEspelhoDocSerRPA : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocSerRPA(QWidget *dono = nullptr);
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset ConhecimentosdeTransporte{QStringLiteral("ConhecimentosdeTransporte")};
    db::Dataset VeiculoPrincipal{QStringLiteral("VeiculoPrincipal")};
    db::Dataset VeiculoAgregado{QStringLiteral("VeiculoAgregado")};
    db::Dataset Observacao{QStringLiteral("Observacao")};
};

// The invoice of a sale of goods and services: goods, components and services apart, each item
// with the position of its IPI code among the document's, the instalments with the document's
// own, the ISS payable, categories, cost centres, entries, carrier, sellers and CFOPs.
class TEspelhoDocVenNPS : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocVenNPS(QWidget *dono = nullptr);
    db::Dataset Componentes{QStringLiteral("Componentes")};
    db::Dataset ItensServico{QStringLiteral("ItensServico")};
    db::Dataset CodigoIPI{QStringLiteral("CodigoIPI")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset Transportadora{QStringLiteral("Transportadora")};
    db::Dataset Vendedores{QStringLiteral("Vendedores")};
    db::Dataset CodigosFiscais{QStringLiteral("CodigosFiscais")};
    // Puts CodigoIPI on the code of the current item of `itens`.
    void ExecutarAoMovimentarItens(db::Dataset &itens);
};

// The transport document; each document it reaches names its linked fiscal documents in the
// report variable "DocumentosVinculados" (their numbers separated by ";").
class TEspelhoDocVenCT : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocVenCT(QWidget *dono = nullptr);
    db::Dataset NFsVinculadas{QStringLiteral("NFsVinculadas")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Contabil{QStringLiteral("Contabil")};
    db::Dataset Transportadora{QStringLiteral("Transportadora")};
    db::Dataset VeiculoPrincipal{QStringLiteral("VeiculoPrincipal")};
    db::Dataset VeiculoAgregado{QStringLiteral("VeiculoAgregado")};
    db::Dataset Motorista{QStringLiteral("Motorista")};
    db::Dataset Filial{QStringLiteral("Filial")};
    void DocumentosAfterScroll();
};

class TEspelhoDocSerEtiqueta : public TEspelhoDocEmitido {
    Q_OBJECT
public:
    explicit TEspelhoDocSerEtiqueta(QWidget *dono = nullptr);
    db::Dataset Clientes{QStringLiteral("Clientes")};
};

namespace sf {

// What fixes one mode of the issuing window.
struct ModoDeEmissao {
    int Modo;
    const char *Titulo;
    const char *Sufixo;          // of the stored options; empty in mode 0
    bool ComItens;               // text layouts of the kind with items
    // "Numerar notas": 'S' shown, 'N' hidden.
    char Numeracao;
    // The first-number field: 'S' enabled, 'E' enabled when the company numbers per workstation.
    char PrimeiraNota;
    // "Registro de entrada": 'S' shown, 'N' hidden, 'O' shown with the installation option.
    char Registro;
    // The field list, when it is not a data form's statement.
    const char *Campos;
    // Lines of the main query that text layouts and reprints address.
    int LinhaReimpressao;        // -1 when not a reprint
};
const ModoDeEmissao &ModoDeEmissaoDe(int modo);
// The data form a print of the mode creates (owner: the main window).
TEspelhoDocEmitido *CriarFormaDoModo(int modo, QWidget *dono);
// The sale invoice's statements rewritten for entry invoices.
void ReescreverParaEntrada(TEspelhoDocVenNP &forma);

// The installation option that groups a goods invoice's items by product type; tests set it.
bool EspelhoVendaItensAgrupados();
void DefinirEspelhoVendaItensAgrupados(bool ligada);

// The CNPJ (14 characters) or CPF (11) as printed; any other length prints as nothing.
QString CNPJComMascara(const QString &texto);
QString CPFComMascara(const QString &texto);

} // namespace sf

class TEspelhoDocServico : public TRelatorioFrp {
    Q_OBJECT
public:
    TEspelhoDocServico(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEspelhoDocServico() override;

    const int Modo;
    bool DocumentosAReceber = true;
    bool RegistrarSemPerguntar = false;
    bool UsarServicoeMercadoria = false;
    bool NumerarRegistroDeEntrada = false;

    QCheckBox *cbxRegistro = nullptr;
    QGroupBox *gbxRegistro = nullptr;
    QLabel *lblPriNota = nullptr, *lblPriReg = nullptr, *lblItens = nullptr;
    QSpinBox *edtPriNota = nullptr, *edtPriReg = nullptr, *edtItens = nullptr;
    QGroupBox *rgpTipo = nullptr;
    QRadioButton *rbProduto = nullptr, *rbInclusao = nullptr;
    settings::FormStorage MemoriaLocal;

    // The counters of the print running.
    sf::TContadoresDeNumeracao Contadores;
    int NumeroLidoDaEmpresa = 0;

    // Shares the company's goods-invoice sequence.
    bool SequenciaDeMercadorias() const;
    bool NumeracaoPorEstacao() const;

    void ImprimirDocumentoInterno(int numint, bool numerar);

    void AtualizarControles() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    void PrepararFTO() override;
    void ImprimirRegistrosFTO() override;
    void FinalizarImpressaoFTO() override;
    void AntesDeImprimir() override;
    void AposImprimir(bool ok) override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
    void MemoriaLocalRestorePlacement();

private:
    TEspelhoDocEmitido *Tela() const;
    void PreencherISSFTO(TEspelhoDocEmitido &tela);
    std::vector<std::unique_ptr<CampoPadrao>> CamposPadraoFTO;
    QString caminho_;
};

void AbrirEspelhoDocServico(int modo, std::unique_ptr<TSolicitante> solicitante = {});
