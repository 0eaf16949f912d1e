/*
 * Prints three plain lists of codes (issuers, observations, goods) with a single options form and
 * a single data form, both driven by a definition. The definition holds the names, the statement,
 * the filter's columns and the printed columns, and its Mercadorias flag selects the variant
 * without filter and with its own head. The options form passes its definition to the data form,
 * whose Calcular hands the rows read to the layout as they are, under the name "Livro".
 */
#include "fiscal/listagens/RelacoesDeCodigos.h"

#include "fiscal/listagens/AcompanhamentoDeServicos.h"
#include "fiscal/livros/ApuracaoDoICMS.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace fiscal {

namespace {

// The fiscal rows of the period are built for the statement; its columns named by their labels
// in a derived table, so the operator's filter reads them.
const char *const kEmitentes =
    "select * from (\n"
    "select distinct f.NUMCAD as [Código], c.NOMECAD as Emitente, f.ESTADO as UF, c.CGCCPF as CNPJ, c.INSCEST as [Incrição Estadual]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
    "where f.MOVIMENTO = 'Entrada' and f.FILIAL = :FILIAL\n"
    ") s /*WHERE*/\n"
    "order by [Código]";
// Read only for its columns, as it returns no rows. The labels must equal those of the derived
// table in kEmitentes, where the filter is applied; the tables behind them may differ, as UF does
// (the register here, the document there).
const char *const kCamposDosEmitentes =
    "select c.NUMCAD as [Código], c.NOMECAD as Emitente, c.ESTADO as UF, c.CGCCPF as CNPJ, c.INSCEST as [Incrição Estadual]\n"
    "from CADASTRO c where 1 = 0";

// The ICMS and the IPI observation codes of the period, each pair once.
const char *const kObservacoes =
    "select * from (\n"
    "select f.CODOBS as [Código], o.DESCOBS as [Descrição]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f left join OBSERV o on o.CODOBS = f.CODOBS\n"
    "where f.FILIAL = :FILIAL and f.CODOBS is not null\n"
    "union\n"
    "select f.CODOBSIPI as [Código], o.DESCOBS as [Descrição]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f left join OBSERV o on o.CODOBS = f.CODOBSIPI\n"
    "where f.FILIAL = :FILIAL and f.CODOBSIPI is not null\n"
    ") s /*WHERE*/\n"
    "order by [Código], [Descrição]";
const char *const kCamposDasObservacoes = "select o.CODOBS as [Código], o.DESCOBS as [Descrição] from OBSERV o where 1 = 0";

// The product's Ident stands in only for a null DESCRICAO; an empty one prints empty. The
// statement takes neither branch nor period and has no filter marker.
const char *const kMercadorias =
    "select r.Numref as Numref, coalesce(r.DESCRICAO, r.Ident) as [Descrição], r.Codipi as Codipi from REF r order by r.Numref";

// The goods' head: the company's name, the branch's state registration and CNPJ.
const char *const kEmpresaDasMercadorias =
    "select p.RAZAO_SOC as Firma, f.INCEST as [Inscrição], substring(coalesce(p.CGC, ''), 1, 8) + coalesce(f.ESTAB, '') as CNPJ\n"
    "from PEMPRESA p left join FILIAL f on f.FILIAL = :FILIAL";

// The right edge of the last column in each of the three lists, for example 428 + 112 for the
// issuers.
constexpr double kLarguraDaRelacao = 540;

}

// The distinct covers all five columns, so an issuer whose documents carry two different states
// appears on two lines.
const TDefinicaoDaRelacao &RelacaoDeEmitentes()
{
    // Built at the first call and kept until the program ends, so the reference returned stays
    // valid for the forms. Column names must match the statement's labels letter for letter,
    // "Incrição Estadual" included, because the cells look them up by name.
    static const TDefinicaoDaRelacao r{"RelacaoDeCodigosDeEmitentes", "Relação de códigos de emitentes", "RELAÇÃO DE CÓDIGOS DE EMITENTES",
                                       kEmitentes, kCamposDosEmitentes,
                                       {{"Código", "Código", 0, 50, 0},
                                        {"Emitente", "Emitente do documento fiscal", 52, 220, 0},
                                        {"UF", "Unidade da\nfederação", 274, 50, 0},
                                        {"CNPJ", "Inscrição no\nCNPJ/MF", 326, 100, 0},
                                        {"Incrição Estadual", "Inscrição estadual", 428, 112, 0}}};
    return r;
}

const TDefinicaoDaRelacao &RelacaoDeObservacoes()
{
    static const TDefinicaoDaRelacao r{"RelacaoDeCodigosDeObservacoes", "Relação de códigos de observações", "RELAÇÃO DE CÓDIGOS DE OBSERVAÇÕES",
                                       kObservacoes, kCamposDasObservacoes,
                                       {{"Código", "Código", 0, 50, 0}, {"Descrição", "Descrição da observação", 52, 488, 0}}};
    return r;
}

const TDefinicaoDaRelacao &TabelaCodigoMercadorias()
{
    // The final true is the Mercadorias flag. The field statement names a single column because
    // this list offers no filter.
    static const TDefinicaoDaRelacao r{"RelTabelaCodigoMercadorias", "Tabela de código de mercadorias", "TABELA DE CÓDIGO DE MERCADORIAS",
                                       kMercadorias, "select r.Numref as Numref from REF r where 1 = 0",
                                       {{"Numref", "CÓDIGO DO PRODUTO", 0, 90, 0},
                                        {"Descrição", "DISCRIMINAÇÃO", 92, 340, 0},
                                        {"Codipi", "CLASSIFICAÇÃO FISCAL", 434, 106, 0}},
                                       true};
    return r;
}

TRelacaoDeCodigosVisualizacao::TRelacaoDeCodigosVisualizacao(QWidget *dono, const TDefinicaoDaRelacao &relacao)
    : TLivroFiscalVisualizacao(dono, QString::fromUtf8(relacao.Nome) + QStringLiteral("Visualizacao"), QString::fromUtf8(relacao.Legenda),
                               QString::fromUtf8(relacao.Consulta).split(u'\n')),
      relacao_(relacao)
{
    const bool mercadorias = relacao.Mercadorias;
    // The goods' head shows the company's name with the registration of the branch; the other two
    // lists keep the query set by the base.
    if (mercadorias)
        Empresa.setSql(QString::fromUtf8(kEmpresaDasMercadorias));
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = CabecalhoDoLivro(p, QString::fromUtf8(relacao.Titulo), kLarguraDaRelacao, 88);
    cab.addShape(QStringLiteral("shpMoldura"), QRectF(0, 0, kLarguraDaRelacao, 58));
    // Changes the text of a memo that CabecalhoDoLivro has put in the head. A name that is not
    // found, or is not a memo, is passed over silently.
    auto texto = [&cab](const char *memo, const QString &t) {
        if (auto *m = dynamic_cast<report::Memo *>(cab.findObject(QString::fromUtf8(memo))))
            m->setText(t);
    };
    texto("memCNPJ", QStringLiteral("CNPJ (MF) : [CNPJ]"));
    if (mercadorias) {
        texto("memFirma", QStringLiteral("FIRMA: [Empresa.\"Firma\"]"));
        texto("memInscricao", QString::fromUtf8("INSC. EST.: [Empresa.\"Inscrição\"]"));
        texto("memCNPJ", QStringLiteral("CNPJ (MF): [CNPJ]"));
        texto("memFolha", QStringLiteral("FOLHA: [PAGINA]"));
        texto("memPeriodo", QStringLiteral("DATA: [DATE] [TIME]"));
    }
    // Captions are 22 units high to hold two lines, as in "Unidade da\nfederação"; the cells of
    // the body take 11.
    for (const TColunaDoLivro &c : relacao.Colunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome).remove(u' '), QRectF(c.x, 62, c.largura, 22), QString::fromUtf8(c.cabecalho), 6.5,
              true);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 100, kLarguraDaRelacao, 11));
    // Bound by name only: the dataset "Livro" is registered later, in Calcular.
    linhas.setDataset(QStringLiteral("Livro"));
    for (const TColunaDoLivro &c : relacao.Colunas)
        Texto(linhas, QStringLiteral("Det") + QString::fromUtf8(c.nome).remove(u' '), QRectF(c.x, 0, c.largura, 11),
              QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.nome)));
    report::Band &fim = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndFim"), QRectF(0, 120, kLarguraDaRelacao, 4));
    fim.addLine(QStringLiteral("linFim"), QRectF(0, 1, kLarguraDaRelacao, 0));
}

// There are no sums or sheets to work out, so the rows go straight to the report. The CNPJ
// variable is blank when the head's query returns no row.
void TRelacaoDeCodigosVisualizacao::Calcular()
{
    if (!Empresa.isActive())
        Empresa.open();
    Relatorio.variables().setValue(QStringLiteral("CNPJ"), Empresa.eof() ? QString() : CNPJPontuado(Empresa.fieldByName(QStringLiteral("CNPJ")).asString()));
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), LinhasDaConsulta()));
}

TRelacaoDeCodigos::TRelacaoDeCodigos(QWidget *dono, const TDefinicaoDaRelacao &relacao, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QString::fromUtf8(relacao.Nome), QString::fromUtf8(relacao.Legenda),
                   QString::fromUtf8(relacao.Campos), std::move(solicitante), !relacao.Mercadorias),
      relacao_(relacao)
{
    if (relacao.Mercadorias) {
        // the goods: every product, without filter
        for (QWidget *w : std::initializer_list<QWidget *>{memFiltro, btnFiltro, cbxIgnorarFiltro})
            w->hide();
        // The filter's label is searched for by its object name and hidden only if the page has
        // it.
        if (auto *l = pgnOpcoes->findChild<QLabel *>(QStringLiteral("lblFiltro")))
            l->hide();
    } else {
        LigacaoDoFiltro = QStringLiteral("WHERE");
    }
    Inicializar();
    // The filter acts outside the derived table s, so each field is addressed by its quoted label
    // there, such as Emitente, and not by c.NOMECAD.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelacaoDeCodigos::CriarTelaDeVisualizacao()
{
    return new TRelacaoDeCodigosVisualizacao(ui::mainWindow(), relacao_);
}

// The goods are listed without filter, so no filter description is given for them, whatever the
// hidden controls hold.
QString TRelacaoDeCodigos::ObterDescricaoDoFiltro()
{
    return relacao_.Mercadorias ? QString() : TLivroFiscal::ObterDescricaoDoFiltro();
}

void AbrirRelacaoDeCodigosDeEmitentes(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoDeCodigosDeEmitentes(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelacaoDeCodigosDeObservacoes(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelacaoDeCodigosDeObservacoes(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRelTabelaCodigoMercadorias(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelTabelaCodigoMercadorias(ui::mainWindow(), std::move(solicitante)));
}

}
