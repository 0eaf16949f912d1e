/*
 * Builds the services options page, with the tax, withholding and category settings for selling
 * and contracting services. Constant field tables are laid out in nested groups, each bound to
 * PARFN or PEMPRESA, and links open history expressions in PARHIS or file and print models in
 * PARFN. After building, each data change of the PARFN source recomputes which controls are
 * enabled. That step can also write to the table, so it is protected against running inside
 * itself.
 */
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "mainwindow/servicos/HistoricoExpressao.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <memory>
#include <QPushButton>

namespace {
using enum TTipoDeOpcao;
namespace P = PesquisaDeOpcao;

// These macros expand to one braced field entry each and exist only for the tables below. The
// person and document variants have a fixed caption, so the surrounding group has to tell which
// tax is meant.
#define CATEGORIA_DE_SERVICO(coluna, legenda) {coluna, legenda, Pesquisa, nullptr, P::Categorias, P::ChaveCategoria}
#define PESSOA_DE_SERVICO(coluna) {coluna, "Destino:", Pesquisa, nullptr, P::Pessoas, P::ChavePessoa, true}
#define DOCUMENTO_DE_SERVICO(coluna) {coluna, "Documento:", Pesquisa, nullptr, P::DocumentosDeDespesa, P::ChaveDocumento, true}

const TCampoDeOpcao kIssPEmpresa[] = {
    CATEGORIA_DE_SERVICO("CatISS", "Categoria na contratação:"),
    DOCUMENTO_DE_SERVICO("DocISS"),
    PESSOA_DE_SERVICO("ForISS"),
    CATEGORIA_DE_SERVICO("CatISSVenda", "Categoria na venda:"),
    {"ISSaRecolher", "Conta do ISS a recolher:", Pesquisa, nullptr, P::Contas, P::ChaveConta},
};
const TCampoDeOpcao kIssParFN[] = {{"RetemISS", "Reter ISS na contratação"}};
const TCampoDeOpcao kInssPEmpresa[] = {
    CATEGORIA_DE_SERVICO("CatINSS", "Categoria da seguridade\nsocial na contratação:"),
    DOCUMENTO_DE_SERVICO("DocINSS"),
    PESSOA_DE_SERVICO("ForINSS"),
};
const TCampoDeOpcao kInssParFN[] = {CATEGORIA_DE_SERVICO("CatINSSVenda", "Categoria na venda:")};
const TCampoDeOpcao kSeguridade[] = {
    {"SegSocialPorcBase", "Base de cálculo:", Texto},
    {"SegSocialPorcentual", "Alíquota:", Texto},
    {"SegSocialValorMinimo", "Valor mínimo para retenção por nota fiscal:", Texto},
};
const TCampoDeOpcao kAutonomoPEmpresa[] = {{"PercINSS", "Alíquota do recolhimento\npela empresa:", Texto}};
const TCampoDeOpcao kAutonomoParFN[] = {
    {"INSSMáximoRPA", "Valor máximo para\nretenção pelo autônomo:", Texto},
    {"AlíquotaINSSAutônomoRPA", "Alíquota do recolhimento\npelo autônomo:", Texto},
};
const TCampoDeOpcao kInssRpa[] = {
    CATEGORIA_DE_SERVICO("CatINSSEmpresaRPA", "Categoria do recolhimento pela empresa no RPA:"),
    CATEGORIA_DE_SERVICO("CatINSSAutonomoRPA", "Categoria do recolhimento pelo autônomo no RPA:"),
};
const TCampoDeOpcao kIrrfPEmpresa[] = {
    CATEGORIA_DE_SERVICO("CatIRRF", "Categoria na contratação:"),
    CATEGORIA_DE_SERVICO("CatIRRFVenda", "Categoria na venda:"),
};
const TCampoDeOpcao kIrrfParFN[] = {{"IRRFMin", "Valor mínimo a recolher por NF (IRRF e TF's):", Texto}};
const TCampoDeOpcao kAliquotas[] = {
    {"AlíquotaRetencaoCSLL", "CSLL:", Texto},
    {"AlíquotaRetencaoCOFINS", "COFINS:", Texto},
    {"AlíquotaRetencaoPIS", "PIS:", Texto},
};
// Each category is followed by its own "Reter" box. The pairs must agree with kRetencoesDeVenda,
// which links the box to the category it enables.
const TCampoDeOpcao kVenda[] = {
    CATEGORIA_DE_SERVICO("CatRetencaoCSLLVenda", "CSLL:"),
    {"RetemCSLLVenda", "Reter"},
    CATEGORIA_DE_SERVICO("CatRetencaoCOFINSVenda", "COFINS:"),
    {"RetemCOFINSVenda", "Reter"},
    CATEGORIA_DE_SERVICO("CatRetencaoPISVenda", "PIS:"),
    {"RetemPISVenda", "Reter"},
};
// The first option governs the other rows of this table: AjustarControles enables them only while
// it is ticked.
const TCampoDeOpcao kContratacao[] = {
    {"RetentorTributosContratacao", "Reter CSLL / COFINS / PIS"},
    CATEGORIA_DE_SERVICO("CatRetencaoCSLLContratacao", "CSLL:"),
    CATEGORIA_DE_SERVICO("CatRetencaoCOFINSContratacao", "COFINS:"),
    CATEGORIA_DE_SERVICO("CatRetencaoPISContratacao", "PIS:"),
    CATEGORIA_DE_SERVICO("CatRetencaoTributosContratacao", "CSLL / COFINS / PIS:"),
    {"InformarCFOPNaContratacao", "Habilitar guia do ICMS e IPI para informação do CFOP"},
};
const TCampoDeOpcao kCsllCofinsPis[] = {
    {"LimiteMínimoRecolhimentoTF", "Valor mínimo para retenção:", Texto},
    {"TratarTributosFederais", "Tratamento da retenção\nna venda de serviços:", Lista, "Na emissão=E;Na quitação=Q"},
    {"AbaterAdiantamentoTF", "Abater adiantamentos de meses anteriores da base de cálculo"},
};
const TCampoDeOpcao kFederaisPEmpresa[] = {DOCUMENTO_DE_SERVICO("DocIRRF"), PESSOA_DE_SERVICO("ForIRRF")};
// Two conditions meet here. The whole group follows "UsarCategoriaTerceiros", while the CSLL,
// COFINS, PIS and SEST-SENAT rows also follow their own withholding option, so those rows are
// usable only when both are on.
const TCampoDeOpcao kTerceiros[] = {
    CATEGORIA_DE_SERVICO("CatINSSTerc", "Seguridade social:"),
    CATEGORIA_DE_SERVICO("CatINSSEmpresaRPATerc", "Recolhimento pela empresa no RPA:"),
    CATEGORIA_DE_SERVICO("CatINSSAutonomoRPATerc", "Recolhimento pelo autônomo no RPA:"),
    CATEGORIA_DE_SERVICO("CatIRRFTerc", "IRRF:"),
    CATEGORIA_DE_SERVICO("CatISSTerc", "ISS:"),
    CATEGORIA_DE_SERVICO("CatRetTributosContratacaoTerc", "CSLL / COFINS / PIS:"),
    CATEGORIA_DE_SERVICO("CatRetPISContratacaoTerc", "PIS:"),
    CATEGORIA_DE_SERVICO("CatRetCOFINSContratacaoTerc", "COFINS:"),
    CATEGORIA_DE_SERVICO("CatRetCSLLContratacaoTerc", "CSLL:"),
    CATEGORIA_DE_SERVICO("CatSestSenatRPATerc", "SEST-SENAT:"),
};
const TCampoDeOpcao kSestSenat[] = {
    CATEGORIA_DE_SERVICO("CatSestSenatRPA", "Categoria:"),
    DOCUMENTO_DE_SERVICO("DocSestSenat"),
    PESSOA_DE_SERVICO("ForSestSenatRPA"),
    {"RedBaseSestSenatRPA", "Base de cálculo:", Texto},
    {"AliquotaSestSenatRPA", "Alíquota:", Texto},
};
const TCampoDeOpcao kServicosParFN[] = {
    {"RetemSestSenatRPA", "Reter SEST-SENAT no RPA"},
    {"UsarCategoriaTerceiros", "Usar categorias específicas para contratação de serviços e RPA´s de terceiros"},
    {"UsarCategorizaçãoDespesasCS", "Usar categorização de despesas na contratação de serviços e RPA"},
    {"UsarBemContrataçãoServiços", "Apropriar despesas por Bem nos itens da contratação de serviços"},
};
const TCampoDeOpcao kServicosPEmpresa[] = {
    {"ObrigaOSEmContratacoes", "Obrigar informar OS no lançamento de contratações de serviço"},
};
#undef CATEGORIA_DE_SERVICO
#undef PESSOA_DE_SERVICO
#undef DOCUMENTO_DE_SERVICO

// The categories of contracting that follow "Reter CSLL / COFINS / PIS".
const char *const kCategoriasDaContratacao[] = {
    "CatRetencaoCSLLContratacao",    "CatRetencaoCOFINSContratacao", "CatRetencaoPISContratacao",
    "CatRetencaoTributosContratacao", "CatRetTributosContratacaoTerc", "CatRetPISContratacaoTerc",
    "CatRetCOFINSContratacaoTerc",    "CatRetCSLLContratacaoTerc"};

// The sales withholdings: the flag, its category and its history expression.
struct TRetencaoDeVenda {
    // PARFN column of the flag that enables the category.
    const char *Reter;
    const char *Categoria;
    // Column of PARHIS, also used to name the link. It cannot be derived from the category column:
    // CSLL uses "RetencaoCSLLVenda", but COFINS just "COFINSVenda".
    const char *Historico;
    const char *Titulo;
};
const TRetencaoDeVenda kRetencoesDeVenda[] = {
    {"RetemCSLLVenda", "CatRetencaoCSLLVenda", "RetencaoCSLLVenda", "Retenção CSLL na venda de serviço"},
    {"RetemCOFINSVenda", "CatRetencaoCOFINSVenda", "COFINSVenda", "COFINS na venda de serviço"},
    {"RetemPISVenda", "CatRetencaoPISVenda", "PISVenda", "PIS na venda de serviço"},
};

class TPaginaServicos : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("Serviços"); }
    QString Nome() const override { return QStringLiteral("tbsServicos"); }

    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        // Kept as a member because Ajustar later looks controls up by column.
        m_ = std::make_unique<TMontagemDePagina>(pagina);
        TMontagemDePagina &m = *m_;
        QGroupBox *iss = m.Grupo(QStringLiteral("ISS"));
        // The ISS group shows columns of two tables, and each call binds a single source, hence
        // the two calls on the same group.
        m.Campos(iss, &janela.dtsPEmpresa, kIssPEmpresa);
        m.Campos(iss, &janela.dtsParFN, kIssParFN);

        QGroupBox *inss = m.Grupo(QStringLiteral("INSS"));
        m.Campos(inss, &janela.dtsPEmpresa, kInssPEmpresa);
        m.Campos(inss, &janela.dtsParFN, kInssParFN);
        m.Campos(m.Grupo(QStringLiteral("Seguridade social"), inss), &janela.dtsPEmpresa, kSeguridade);
        // Nested inside the INSS group. Rows added to the outer group afterwards, such as the RPA
        // categories, are separate calls on that group.
        QGroupBox *autonomo = m.Grupo(QStringLiteral("Autônomo"), inss);
        m.Campos(autonomo, &janela.dtsPEmpresa, kAutonomoPEmpresa);
        m.Campos(autonomo, &janela.dtsParFN, kAutonomoParFN);
        m.Campos(inss, &janela.dtsParFN, kInssRpa);

        QGroupBox *federais = m.Grupo(QStringLiteral("Retenção de tributos federais na fonte"));
        QGroupBox *irrf = m.Grupo(QStringLiteral("Imposto de renda"), federais);
        m.Campos(irrf, &janela.dtsPEmpresa, kIrrfPEmpresa);
        m.Campos(irrf, &janela.dtsParFN, kIrrfParFN);
        QGroupBox *tributos = m.Grupo(QStringLiteral("CSLL / COFINS / PIS"), federais);
        m.Campos(m.Grupo(QStringLiteral("Alíquotas"), tributos), &janela.dtsParFN, kAliquotas);
        QGroupBox *venda = m.Grupo(QStringLiteral("Venda"), tributos);
        m.Campos(venda, &janela.dtsParFN, kVenda);
        // Runs after the sales rows exist, so the three history links are added to the group
        // behind them.
        for (const TRetencaoDeVenda &r : kRetencoesDeVenda)
            LigarHistorico(janela, m, venda, r);
        m.Campos(m.Grupo(QStringLiteral("Contratação"), tributos), &janela.dtsParFN, kContratacao);
        m.Campos(tributos, &janela.dtsParFN, kCsllCofinsPis);
        m.Campos(federais, &janela.dtsPEmpresa, kFederaisPEmpresa);

        grpTerceiros_ = m.Grupo(QStringLiteral("Categorias para contratação de serviços e RPA´s de terceiros"));
        // Replaces whatever object name the group had with a fixed one, so it can be found
        // independently of its title.
        grpTerceiros_->setObjectName(QStringLiteral("grpCategoriasTerceiros"));
        m.Campos(grpTerceiros_, &janela.dtsParFN, kTerceiros);
        grpSestSenat_ = m.Grupo(QStringLiteral("SEST-SENAT"));
        grpSestSenat_->setObjectName(QStringLiteral("grpSestSenat"));
        m.Campos(grpSestSenat_, &janela.dtsParFN, kSestSenat);
        // Holds the boxes that switch the two groups above on and off. They are in the page
        // content, outside those groups, so they remain usable while the groups are disabled.
        m.Campos(nullptr, &janela.dtsParFN, kServicosParFN);
        m.Campos(nullptr, &janela.dtsPEmpresa, kServicosPEmpresa);

        // The last argument selects the editor: false for the two file models, BH ISS Digital and
        // DIRF, and true for the two NFSe print models.
        LigarModeloDePaginaDeOpcoes(janela, m, nullptr, "Editar modelo do arquivo do BH ISS Digital",
                                    "lnkModeloBHISSDigital", "ModeloBHISSDigital",
                                    "Modelo de arquivo do BH ISS Digital", false);
        LigarModeloDePaginaDeOpcoes(janela, m, nullptr, "Editar modelo de impresão de conferência da NFSe",
                                    "lnkModeloDanfeNfseConferencia", "ModeloDanfeNfseConferencia",
                                    "Modelo de impressão da NFSe para conferência", true);
        LigarModeloDePaginaDeOpcoes(janela, m, nullptr, "Editar modelo de impresão NFSe cancelada",
                                    "lnkModeloDanfeNfseCancelado", "ModeloDanfeNfseCancelado",
                                    "Modelo de impressão da NFSe cancelada", true);
        LigarModeloDePaginaDeOpcoes(janela, m, nullptr, "Editar modelo do arquivo da DIRF", "lnkModeloDirf",
                                    "ModeloDirf", "Modelo de arquivo da DIRF", false);
        // Without the finance parameters there is no BH ISS Digital model.
        if (QWidget *bh = m.Conteudo()->findChild<QWidget *>(QStringLiteral("lnkModeloBHISSDigital")))
            bh->setVisible(janela.tblParFN.isActive());

        // The page may go before its table's last notice.
        janela.dtsParFN.onDataChange.chain([this, &janela, viva = std::weak_ptr<bool>(viva_)](db::DataSource &, db::Field *) {
            // The token is tested before the page pointer is used, because the chained handler can
            // still be called after the page is gone.
            if (!viva.expired())
                Ajustar(janela);
        });
    }

    // Does nothing before Montar, when the builder and groups do not exist yet, or while an
    // adjustment is already running. AjustarControles may write to PARFN, and the resulting change
    // notice could otherwise call back into here in the middle of the work.
    void Ajustar(TOpcoesSF &janela) override
    {
        if (!m_ || ajustando_)
            return;
        ajustando_ = true;
        try {
            AjustarControles(janela);
        } catch (...) {
            // The flag is cleared on failure too. Left set, it would turn each later call into a
            // no-op and freeze the enabled states of the page.
            ajustando_ = false;
            throw;
        }
        ajustando_ = false;
    }

private:
    // Derives the states from the current PARFN values alone, so it can be repeated at any time.
    // It needs the builder and both groups, which Ajustar ensures by testing the builder first.
    void AjustarControles(TOpcoesSF &janela)
    {
        TMontagemDePagina &m = *m_;
        db::DataSource &fn = janela.dtsParFN;
        // For example, "RetemPISVenda" ticked enables "CatRetencaoPISVenda" and leaves the CSLL
        // and COFINS categories to their own flags.
        for (const TRetencaoDeVenda &r : kRetencoesDeVenda)
            m.Habilitar(r.Categoria, OpcaoMarcada(fn, r.Reter));
        const bool contratacao = OpcaoMarcada(fn, "RetentorTributosContratacao");
        m.Habilitar("InformarCFOPNaContratacao", contratacao);
        // The list spans two groups: four categories of the contracting group and four of the
        // third-party group. The latter remain unusable while their group is disabled, whatever is
        // set here.
        for (const char *coluna : kCategoriasDaContratacao)
            m.Habilitar(coluna, contratacao);
        grpTerceiros_->setEnabled(OpcaoMarcada(fn, "UsarCategoriaTerceiros"));
        const bool sestSenat = OpcaoMarcada(fn, "RetemSestSenatRPA");
        grpSestSenat_->setEnabled(sestSenat);
        // This category sits in the third-party group, so disabling the SEST-SENAT group does not
        // reach it and it needs its own call.
        m.Habilitar("CatSestSenatRPATerc", sestSenat);
        // Without advances there is nothing to deduct.
        const bool adiantamento = OpcaoMarcada(fn, "UsarAdiantamento");
        // "UsarAdiantamento" is not a field of this page but is read from the same source. If it
        // is off while the deduction is still on, the deduction is set to "N" and its box
        // disabled. The next run then finds the deduction off and writes nothing.
        if (!adiantamento && OpcaoMarcada(fn, "AbaterAdiantamentoTF")) {
            db::Dataset &tabela = janela.tblParFN;
            // A record already being edited or inserted keeps its state. From any other state the
            // table is put into edit, so a mere adjustment can leave it with a pending change.
            if (tabela.state() != db::DatasetState::Edit && tabela.state() != db::DatasetState::Insert)
                tabela.edit();
            tabela.fieldByName(QStringLiteral("AbaterAdiantamentoTF")).setValue(QStringLiteral("N"));
        }
        m.Habilitar("AbaterAdiantamentoTF", adiantamento);
    }

    // Creates a link that edits a history expression in PARHIS, following the same pattern as the
    // model links. The field is fetched at the click, so the editor works on the record current at
    // that time.
    static void LigarHistorico(TOpcoesSF &janela, TMontagemDePagina &m, QWidget *onde, const TRetencaoDeVenda &r)
    {
        // For COFINS the object name becomes "lnkHistoricoCOFINSVenda". The links all show just
        // "H", so the tooltip is what tells them apart.
        QPushButton *link = m.Link(onde, QStringLiteral("H"), QStringLiteral("lnkHistorico") + QString::fromLatin1(r.Historico));
        link->setToolTip(QString::fromUtf8(r.Titulo));
        db::Dataset *tabela = &janela.tblParHis;
        TOpcoesSF *dono = &janela;
        // Copied so that the click handler does not depend on the descriptor. The window and table
        // are captured as plain pointers and must outlive the link.
        const QString coluna = QString::fromLatin1(r.Historico), titulo = QString::fromUtf8(r.Titulo);
        QObject::connect(link, &QPushButton::clicked, link,
                         Protegido(link, QStringLiteral("TOpcoesSF::") + link->objectName() + QStringLiteral("Click"),
                                   [tabela, dono, coluna, titulo] {
                                       EditarHistoricoExpressao(tabela->fieldByName(coluna), titulo,
                                                                QStringLiteral("PARHIS"), dono);
                                   }));
        // Checked once while building. A closed PARHIS disables the link with the same message as
        // a missing column.
        if (!tabela->isActive() || !tabela->findField(coluna))
            m.Indisponivel(link, QStringLiteral("a tabela PARHIS não tem a coluna ") + coluna);
    }

    std::unique_ptr<TMontagemDePagina> m_;
    // Lifetime token for the chained data handler: it expires with the page, and its value is
    // never read.
    std::shared_ptr<bool> viva_ = std::make_shared<bool>(true);
    QGroupBox *grpTerceiros_ = nullptr;
    QGroupBox *grpSestSenat_ = nullptr;
    // True only while AjustarControles runs.
    bool ajustando_ = false;
};
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaServicos()
{
    return std::make_unique<TPaginaServicos>();
}

// Mirrors the calls in Montar one for one, in the same order and with the same table for each
// field table. A group added to the page needs its entry here, or its columns will be absent from
// this list.
std::vector<TCamposDaPagina> CamposDaPaginaServicos()
{
    const char *p = "tbsServicos";
    return {{p, "PEMPRESA", kIssPEmpresa},      {p, "PARFN", kIssParFN},          {p, "PEMPRESA", kInssPEmpresa},
            {p, "PARFN", kInssParFN},           {p, "PEMPRESA", kSeguridade},     {p, "PEMPRESA", kAutonomoPEmpresa},
            {p, "PARFN", kAutonomoParFN},       {p, "PARFN", kInssRpa},           {p, "PEMPRESA", kIrrfPEmpresa},
            {p, "PARFN", kIrrfParFN},           {p, "PARFN", kAliquotas},         {p, "PARFN", kVenda},
            {p, "PARFN", kContratacao},         {p, "PARFN", kCsllCofinsPis},     {p, "PEMPRESA", kFederaisPEmpresa},
            {p, "PARFN", kTerceiros},           {p, "PARFN", kSestSenat},         {p, "PARFN", kServicosParFN},
            {p, "PEMPRESA", kServicosPEmpresa}};
}
