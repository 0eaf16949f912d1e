/*
 * Builds the controls of options pages from field tables and defines the ICMS and IPI page on top
 * of that builder. The builder scrolls a page's content, creates groups, field rows and links in
 * it, and remembers the controls of the rows by upper-cased column name so that a page can enable
 * or disable them later. The ICMS page feeds it constant tables bound to the PARFN or PEMPRESA
 * data source, then adds links that open a report model editor on a PARFN column. The same link
 * wiring is offered to other pages through a free function, and a separate list reports which
 * columns the page uses in which table.
 */
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "mainwindow/servicos/OpcoesPaginasFiscaisETransporte.h"
#include "platform/ui/MdiHost.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The page's object name is read at this moment, so it has to be set before the builder is
// constructed.
TMontagemDePagina::TMontagemDePagina(QWidget *pagina)
    : conteudo_(CorpoRolavel(pagina, pagina->objectName(), QStringLiteral("Conteudo")))
{
}

// Without a parent the group goes straight into the scrolled content; passing another group nests
// it there.
QGroupBox *TMontagemDePagina::Grupo(const QString &titulo, QWidget *dentro)
{
    return GrupoDeOpcoes(dentro ? dentro : conteudo_, titulo);
}

// Adds one row per table entry, all bound to a single data source. A group that mixes columns of
// PARFN and PEMPRESA therefore takes one call per table.
void TMontagemDePagina::Campos(QWidget *onde, db::DataSource *fonte, std::span<const TCampoDeOpcao> campos)
{
    // The target must already carry a QFormLayout. With another kind of layout the cast gives
    // null, and that null is handed on as it is.
    auto *f = qobject_cast<QFormLayout *>((onde ? onde : conteudo_)->layout());
    const QHash<QString, QWidget *> novos = MontarOpcoesDaPagina(f, fonte, campos);
    // Keys are upper-cased here and in the lookup, so "CatISS" and "CATISS" reach the same
    // control. A column added twice leaves only the later control reachable by name.
    for (auto i = novos.cbegin(); i != novos.cend(); ++i)
        controles_.insert(i.key().toUpper(), i.value());
}

// Creates a flat button styled as a hyperlink. The parent widget owns it in any case, but it gets
// a row of its own only when the parent's layout is a form layout; otherwise the caller has to
// place it.
QPushButton *TMontagemDePagina::Link(QWidget *onde, const QString &texto, const QString &nome)
{
    QWidget *pai = onde ? onde : conteudo_;
    auto *link = new QPushButton(texto, pai);
    link->setObjectName(nome);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); text-decoration: underline; text-align: left; }"));
    if (auto *f = qobject_cast<QFormLayout *>(pai->layout()))
        f->addRow(link);
    return link;
}

void TMontagemDePagina::Indisponivel(QWidget *controle, const QString &motivo)
{
    TornarIndisponivel(controle, QStringLiteral("Indisponível: %1").arg(motivo));
}

// Gives null when no row was built for the column, so a misspelt column name shows up only at run
// time.
QWidget *TMontagemDePagina::Controle(const char *coluna) const
{
    return controles_.value(QString::fromUtf8(coluna).toUpper());
}

void TMontagemDePagina::Habilitar(QWidget *controle, bool ligado) const
{
    HabilitarOpcao(controle, ligado);
}

// Resolves the column first and passes the result on unchecked, null included.
void TMontagemDePagina::Habilitar(const char *coluna, bool ligado) const
{
    Habilitar(Controle(coluna), ligado);
}


namespace {
using enum TTipoDeOpcao;
namespace P = PesquisaDeOpcao;

const TCampoDeOpcao kIcmsFreteMG[] = {
    {"CatICMSSTCT", "Categoria:", Pesquisa, nullptr, P::Categorias, P::ChaveCategoria},
    {"ForICMSSTCT", "Destino:", Pesquisa, nullptr, P::Pessoas, P::ChavePessoa, true},
    {"DocICMSSTCT", "Documento:", Pesquisa, nullptr, P::DocumentosDeDespesa, P::ChaveDocumento, true},
};
const TCampoDeOpcao kIcmsTributosPEmpresa[] = {
    {"DadosFiscaisEmCompra", "Tributos nas entradas"},
    {"DadosFiscaisEmCompraVenda", "Tributos nas saídas"},
};
const TCampoDeOpcao kIcmsParFN[] = {
    {"ClassificaçãoDocSóFiscal", "Usar classificação em documentos do módulo de Escrituração Fiscal"},
    {"UsarServicoeMercadoria", "Utilizar mesmo formulário para emissão de notas fiscais de mercadoria e serviços"},
    {"SubstitutoTributario", "Substituto Tributário"},
    {"UsarCFOPPorItem", "Definir opcionalmente CFOP no item"},
    {"ProdutoConsumo", "Produto genérico para mat. de consumo de NF sem itens", Pesquisa, nullptr, P::Produtos,
     P::ChaveProduto},
    {"IPINasEntradas", "ICMS - Destino do IPI nas entradas:", Lista, "Base de cálculo;Outros valores"},
    {"CalcularICMSPorEstados", "Calcular ICMS baseado nas Exceções ou Estados/Produtos"},
};
const TCampoDeOpcao kIcmsDifal[] = {
    {"CatDIFAL", "Categoria:", Pesquisa, nullptr, P::Categorias, P::ChaveCategoria},
    {"DocDIFAL", "Documento:", Pesquisa, nullptr, P::DocumentosDeDespesa, P::ChaveDocumento, true},
};
// The first caption denies what its column permits, hence the inverted check box: ticking "Não
// permitir" has to mean that the permission is off.
const TCampoDeOpcao kIcmsNotasPEmpresa[] = {
    {"PermiteDigitarNumeroEmNFe", "Não permitir informar manualmente a numeração das NFe", MarcaInvertida},
    {"ObservacaoPadrao", "Observação fiscal padrão", Pesquisa, nullptr, P::Observacoes, P::ChaveObservacao},
};

// The models of the fiscal printouts kept in PARFN, designed on a plain data form until the
// printouts have their own.
struct TModeloDaPagina {
    const char *Texto;
    // Decoded as Latin-1, unlike the texts, which are decoded as UTF-8, so it has to stay plain
    // ASCII. It also becomes part of the handler name.
    const char *Nome;
    const char *Coluna;
    const char *Titulo;
    // Selects the editor opened by the link: EditarModeloFrp3 when true, EditarModeloFr2 when
    // false.
    bool Frp3;
};
const TModeloDaPagina kModelosIcms[] = {
    {"Editar modelo do DANFE de conferência", "lnkModeloDanfeConferencia", "ModeloDanfeConferencia",
     "Modelo de DANFE para conferência", true},
    {"Editar modelo do DAMDFE de conferência", "lnkModeloDamdfeConferencia", "ModeloDamdfeConferencia",
     "Modelo de DAMDFE para conferência", true},
    {"Editar modelo do DANFE NFCe de conferência", "lnkModeloDanfeNFCeConferencia", "ModeloDanfeNFCeConferencia",
     "Modelo de DANFE NFCe para conferência", true},
};

class TPaginaICMSeIPI : public TPaginaDeOpcoes {
public:
    QString Titulo() const override { return QStringLiteral("ICMS e IPI"); }
    QString Nome() const override { return QStringLiteral("tbsICMSeIPI"); }
    void Montar(TOpcoesSF &janela, QWidget *pagina) override
    {
        // A local builder is enough because this page never looks a control up by column after it
        // is built; pages that do so keep theirs as a member.
        TMontagemDePagina m(pagina);
        m.Campos(m.Grupo(QStringLiteral("Retenção do ICMS ST na Contratação de Frete em MG - CFOP´s 1351 e 1356")),
                 &janela.dtsParFN, kIcmsFreteMG);
        m.Campos(nullptr, &janela.dtsPEmpresa, kIcmsTributosPEmpresa);
        m.Campos(nullptr, &janela.dtsParFN, kIcmsParFN);
        m.Campos(m.Grupo(QStringLiteral("DIFAL - Recolhimento do ICMS e do FCP do Estado Destino")), &janela.dtsParFN,
                 kIcmsDifal);
        m.Campos(nullptr, &janela.dtsPEmpresa, kIcmsNotasPEmpresa);
        for (const TModeloDaPagina &d : kModelosIcms)
            LigarModeloDaPagina(janela, m, nullptr, d);
    }

    // Creates the link and connects its click to the model editor. The click works on whatever
    // record the table holds at that time, while the check for the column is made only once,
    // during building.
    static void LigarModeloDaPagina(TOpcoesSF &janela, TMontagemDePagina &m, QWidget *onde, const TModeloDaPagina &d)
    {
        QPushButton *link = m.Link(onde, QString::fromUtf8(d.Texto), QString::fromLatin1(d.Nome));
        db::Dataset *tabela = &janela.tblParFN;
        // The strings are copied because the descriptor may be a temporary that is gone before the
        // first click. The table is kept as a plain pointer, so the window must outlive the link.
        const QString coluna = QString::fromUtf8(d.Coluna), titulo = QString::fromUtf8(d.Titulo);
        const bool frp3 = d.Frp3;
        // The link is also the connection's context object, so the connection ends with it. For
        // the first model the handler name becomes "TOpcoesSF::lnkModeloDanfeConferenciaClick".
        QObject::connect(link, &QPushButton::clicked, link,
                         Protegido(link, QStringLiteral("TOpcoesSF::") + link->objectName() + QStringLiteral("Click"),
                                   [tabela, coluna, titulo, frp3] {
                                       db::Field &campo = tabela->fieldByName(coluna);
                                       // Null is a normal result here and is passed on to the
                                       // editor. The form is held until the editor call returns,
                                       // then destroyed.
                                       std::unique_ptr<TVisualizacaoDeRelatorio> tela = FormularioDoModelo(coluna);
                                       if (frp3)
                                           EditarModeloFrp3(campo, titulo, tela.get());
                                       else
                                           EditarModeloFr2(campo, titulo, tela.get());
                                   }));
        // The order of the two tests matters: the column is searched only in an open table. A
        // closed table gets the same message as a missing column.
        if (!tabela->isActive() || !tabela->findField(coluna))
            m.Indisponivel(link, QStringLiteral("a tabela PARFN não tem a coluna ") + coluna);
    }
};
}

// Finds the data form for a model column, ignoring case. The result is null when the column is not
// listed, when no creator is registered under the form's name, or when the created form is of
// another type. "ModeloDamdfeConferencia" leads to "DAMDFEVisualizacao", whereas
// "ModeloDanfeConferencia" is not listed and gives null.
std::unique_ptr<TVisualizacaoDeRelatorio> FormularioDoModelo(const QString &coluna)
{
    // the file models whose data forms a later module registers by name
    static const std::pair<const char *, const char *> formularios[] = {{"ModeloBHISSDigital", "BHISSDigitalFormato"},
                                                                        {"ModeloArquivoDPMP", "ArquivoDPMPGerar"},
                                                                        {"ModeloArquivoFiscalInt", "ArquivoFiscalGerar"},
                                                                        {"ModeloDirf", "DirfVisualizacao"},
                                                                        // the proof models of the NFS-e, on the DANFSE's data form
                                                                        {"ModeloDanfeNfseConferencia", "DanfeNFSeVisualizacao"},
                                                                        {"ModeloDanfeNfseCancelado", "DanfeNFSeVisualizacao"},
                                                                        {"ModeloDamdfeConferencia", "DAMDFEVisualizacao"}};
    for (const auto &[c, nome] : formularios)
        if (coluna.compare(QString::fromUtf8(c), Qt::CaseInsensitive) == 0 && CriadorDeFormDisponivel(QString::fromUtf8(nome)))
            return std::unique_ptr<TVisualizacaoDeRelatorio>(
                qobject_cast<TVisualizacaoDeRelatorio *>(CriarFormPorNome(QString::fromUtf8(nome), ui::mainWindow(), {}, 0)));
    return nullptr;
}

// Gives other pages the link wiring of the ICMS page, whose class is local to this file. The
// descriptor built here lives only for the duration of the call.
void LigarModeloDePaginaDeOpcoes(TOpcoesSF &janela, TMontagemDePagina &m, QWidget *onde, const char *texto,
                                 const char *nome, const char *coluna, const char *titulo, bool frp3)
{
    TPaginaICMSeIPI::LigarModeloDaPagina(janela, m, onde, {texto, nome, coluna, titulo, frp3});
}

std::unique_ptr<TPaginaDeOpcoes> CriarPaginaICMSeIPI()
{
    return std::make_unique<TPaginaICMSeIPI>();
}

// Repeats the pairing of field table and database table used in Montar, in the same order. A field
// table added there, or moved to the other data source, has to be changed here too.
std::vector<TCamposDaPagina> CamposDaPaginaICMSeIPI()
{
    return {{"tbsICMSeIPI", "PARFN", kIcmsFreteMG},
            {"tbsICMSeIPI", "PEMPRESA", kIcmsTributosPEmpresa},
            {"tbsICMSeIPI", "PARFN", kIcmsParFN},
            {"tbsICMSeIPI", "PARFN", kIcmsDifal},
            {"tbsICMSeIPI", "PEMPRESA", kIcmsNotasPEmpresa}};
}
