/*
 * Prints the yearly certificate of CSLL, COFINS and PIS withheld from suppliers, one sheet or more
 * for each. The options window takes the year, the name of the person responsible and a free text;
 * it sends the year to the query as a parameter and all three to the report as variables. Calcular
 * then reads the query's rows, adds the formatted document and month, and publishes them as
 * "Livro", the dataset the layout prints. The variables must be in place before Calcular runs,
 * since the month column is built from the year.
 */
#include "fiscal/federais/ComprovanteAnualDeRetencao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace fiscal::federais {

namespace {

// Per supplier of the origin document, month of its payment and code of the withholding's kind;
// only origins settled and paid in the year.
const char *const kComprovante =
    "select * from (\n"
    "select C.CGCCPF, C.NOMECAD, datepart(month, ORIGEM.DATAPGTO) as [Mês],\n"
    "  case DOCPAG.TIPO when 'RetençãoCSLL_COFINS_PIS' then 5952 when 'RetençãoCSLL' then 5987 when 'RetençãoCOFINS' then 5960\n"
    "    when 'RetençãoPIS' then 5979 end as [Código da Retenção],\n"
    "  sum(coalesce(ORIGEM.TOTITENS, ORIGEM.VALORLCTO)) as [Valor Pago], sum(DOCPAG.VALORLCTO) as [Valor Retido]\n"
    "from DOCPAG inner join DOCPAG ORIGEM on DOCPAG.DESPESAPAG = ORIGEM.NUMINT\n"
    "  inner join CADASTRO C on C.NUMCAD = ORIGEM.FORNECEDOR\n"
    "where DOCPAG.TIPO in ('RetençãoCSLL_COFINS_PIS', 'RetençãoCSLL', 'RetençãoCOFINS', 'RetençãoPIS')\n"
    "  and ORIGEM.SITPGTO = 'Q' and datepart(year, ORIGEM.DATAPGTO) = :ANO\n"
    "group by C.CGCCPF, C.NOMECAD, datepart(month, ORIGEM.DATAPGTO), DOCPAG.TIPO\n"
    ") s /*WHERE*/\n"
    "order by NOMECAD, CGCCPF, [Mês], [Código da Retenção]";

// Lists the columns of the main statement in the same order, with constants that give the types,
// and never returns a row. The constructor matches filter fields to these columns by position, so
// a column added to one statement has to be added to the other at the same place.
const char *const kCamposDoComprovante =
    "select C.CGCCPF, C.NOMECAD, 0 as [Mês], 0 as [Código da Retenção], 0.0 as [Valor Pago], 0.0 as [Valor Retido]\n"
    "from CADASTRO C where 1 = 0";

// Shared by every band; the two halves of the page header, 360 and 358 wide, add up to it.
constexpr double kLarguraDoComprovante = 718;

// The layout mixes three sources that must exist by printing time: variables set by the options
// window (ANO, RESPONSAVEL, INFORMACOES), the CNPJEMPRESA variable and the "Livro" rows made in
// Calcular, and the PEmpresa query registered by the constructor.
void MontarComprovante(report::Report &r)
{
    // Starts from an empty report, so that no page added earlier is printed together with this
    // one.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraDoComprovante, 100));
    Texto(cab, QStringLiteral("memMinisterio"), QRectF(0, 0, 360, 11), QString::fromUtf8("MINISTÉRIO DA FAZENDA"), 8, true);
    Texto(cab, QStringLiteral("memSecretaria"), QRectF(0, 12, 360, 11), QString::fromUtf8("SECRETÁRIA DA RECEITA FEDERAL"), 8, true);
    Texto(cab, QStringLiteral("memTitulo"), QRectF(360, 0, 358, 11), QString::fromUtf8("COMPROVANTE ANUAL DE RETENÇÃO DE"), 9, true);
    Texto(cab, QStringLiteral("memTitulo2"), QRectF(360, 12, 358, 11), QString::fromUtf8("CSLL, COFINS E PIS/PASEP (Lei n° 10.833/2003, art. 30)"), 8,
          true);
    Texto(cab, QStringLiteral("memAno"), QRectF(360, 26, 358, 11), QString::fromUtf8("Ano-calendário [ANO]"), 8);
    Texto(cab, QStringLiteral("memFonte"), QRectF(0, 44, kLarguraDoComprovante, 11), QStringLiteral("1. FONTE PAGADORA"), 8, true);
    Texto(cab, QStringLiteral("memEmpresa"), QRectF(0, 58, 500, 11), QStringLiteral("[PEmpresa.\"RAZAO_SOC\"]"), 8);
    Texto(cab, QStringLiteral("memCNPJ"), QRectF(500, 58, 218, 11), QStringLiteral("[CNPJEMPRESA]"), 8);

    report::Band &fornecedor = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndFornecedor"), QRectF(0, 104, kLarguraDoComprovante, 56));
    // Breaks on the raw document number, not the punctuated one. The statement sorts by name and
    // then by number, so two suppliers with the same name still get separate certificates.
    fornecedor.setCondition(QStringLiteral("[Livro.\"CGCCPF\"]"));
    Texto(fornecedor, QStringLiteral("memSecao2"), QRectF(0, 2, kLarguraDoComprovante, 11), QString::fromUtf8("2. PESSOA JURÍDICA FORNECEDORA DO SERVIÇO"), 8, true);
    Texto(fornecedor, QStringLiteral("memFornecedor"), QRectF(0, 14, 500, 11), QStringLiteral("[Livro.\"NOMECAD\"]"), 8);
    Texto(fornecedor, QStringLiteral("memDocumento"), QRectF(500, 14, 218, 11), QStringLiteral("[Livro.\"Documento\"]"), 8);
    Texto(fornecedor, QStringLiteral("memSecao3"), QRectF(0, 30, kLarguraDoComprovante, 11), QString::fromUtf8("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES"), 8, true);
    Texto(fornecedor, QStringLiteral("CabMes"), QRectF(0, 44, 150, 10), QString::fromUtf8("Mês do Pagamento"), 7, true);
    Texto(fornecedor, QStringLiteral("CabCodigo"), QRectF(160, 44, 150, 10), QString::fromUtf8("Código da Retenção"), 7, true);
    Texto(fornecedor, QStringLiteral("CabPago"), QRectF(320, 44, 150, 10), QStringLiteral("Valor Pago"), 7, true, Qt::AlignRight | Qt::AlignTop);
    Texto(fornecedor, QStringLiteral("CabRetido"), QRectF(480, 44, 150, 10), QStringLiteral("Valor Retido"), 7, true, Qt::AlignRight | Qt::AlignTop);

    // The cells repeat the X and width of the headings in the supplier band; the two have to be
    // moved together.
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 164, kLarguraDoComprovante, 11));
    linhas.setDataset(QStringLiteral("Livro"));
    Texto(linhas, QStringLiteral("DetMes"), QRectF(0, 0, 150, 11), QStringLiteral("[Livro.\"MesDoPagamento\"]"));
    Texto(linhas, QStringLiteral("DetCodigo"), QRectF(160, 0, 150, 11), QString::fromUtf8("[Livro.\"Código da Retenção\"]"));
    Valor(linhas, QStringLiteral("DetPago"), QRectF(320, 0, 150, 11), QStringLiteral("[Livro.\"Valor Pago\"]"));
    Valor(linhas, QStringLiteral("DetRetido"), QRectF(480, 0, 150, 11), QStringLiteral("[Livro.\"Valor Retido\"]"));

    report::Band &rodape = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndRodapeFornecedor"), QRectF(0, 180, kLarguraDoComprovante, 80));
    // each supplier's statement on a sheet of its own, its footer low on the form
    rodape.setNewPageAfter(true);
    rodape.setAboveFoot(230);
    Texto(rodape, QStringLiteral("memSecao4"), QRectF(0, 4, kLarguraDoComprovante, 11), QString::fromUtf8("4. INFORMAÇÕES COMPLEMENTARES"), 8, true);
    Texto(rodape, QStringLiteral("memInformacoes"), QRectF(0, 16, kLarguraDoComprovante, 11), QStringLiteral("[INFORMACOES]"), 8);
    Texto(rodape, QStringLiteral("memSecao5"), QRectF(0, 32, kLarguraDoComprovante, 11), QString::fromUtf8("5. RESPONSÁVEL PELAS INFORMAÇÕES"), 8, true);
    Texto(rodape, QStringLiteral("memNome"), QRectF(0, 44, 300, 11), QStringLiteral("[RESPONSAVEL]"), 8);
    Texto(rodape, QStringLiteral("memData"), QRectF(310, 44, 120, 11), QStringLiteral("[DATE]"), 8);
    Texto(rodape, QStringLiteral("memAssinatura"), QRectF(440, 44, 278, 11), QStringLiteral("ASSINATURA"), 8);
    Texto(rodape, QStringLiteral("memAprovado"), QRectF(0, 60, kLarguraDoComprovante, 11), QString::fromUtf8("Aprovado pela IN SRF N° 381/2003"), 7);
}

}

QStringList ConsultaDoComprovanteAnual()
{
    return QString::fromUtf8(kComprovante).split(u'\n');
}

// Chooses the mask by length, so it expects digits without punctuation. Fourteen characters or
// more are treated as a CNPJ; anything shorter is cut as a CPF, 12345678901 becoming
// 123.456.789-01. An empty text stays empty instead of turning into bare dots and a dash.
QString DocumentoPontuado(const QString &cgccpf)
{
    const QString t = cgccpf.trimmed();
    if (t.size() >= 14)
        return MascaraDeCNPJ(t);
    if (t.isEmpty())
        return {};
    return t.mid(0, 3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 3) + u'-' + t.mid(9, 2);
}

TComprovanteAnualDeRetencaoVisualizacao::TComprovanteAnualDeRetencaoVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ComprovanteAnualDeRetencaoVisualizacao"), QString::fromUtf8("Comprovante anual de retenção"),
                               ConsultaDoComprovanteAnual())
{
    if (ModuloDados)
        PEmpresa.setConnection(&ModuloDados->Empresa);
    PEmpresa.setLockType(db::LockType::ReadOnly);
    PEmpresa.setSql(QStringLiteral("SELECT RAZAO_SOC,CGC FROM PEMPRESA"));
    Consultas << &PEmpresa;
    Relatorio.addDataset(QStringLiteral("PEmpresa"), PEmpresa);
    // Comes after the base constructor has run, as it replaces whatever pages the report holds by
    // then.
    MontarComprovante(Relatorio);
}

void TComprovanteAnualDeRetencaoVisualizacao::Calcular()
{
    std::vector<TLinhaDoLivro> linhas = LinhasDaConsulta();
    // Set by PrepararTelaDeVisualizacao. If the variable is absent the year is blank and a month
    // would print as "03/".
    const report::Variable *v = Relatorio.variables().find(QStringLiteral("ANO"));
    const QString ano = v ? v->value.toString() : QString();
    AcrescentarColuna(linhas, QStringLiteral("Documento"),
                      [&](size_t i) { return DocumentoPontuado(linhas[i].Valor(QStringLiteral("CGCCPF")).toString()); });
    // Pads the month to two digits: month 3 of 2023 gives "03/2023". The number fills the first
    // place marker and the year the second.
    AcrescentarColuna(linhas, QStringLiteral("MesDoPagamento"), [&](size_t i) {
        return QStringLiteral("%1/%2").arg(linhas[i].Valor(QString::fromUtf8("Mês")).toInt(), 2, 10, QChar(u'0')).arg(ano);
    });
    // The query may already be open from an earlier run and is then used as it is. With no company
    // row the CNPJ prints blank, where reading the field would have no record to read from.
    if (!PEmpresa.isActive())
        PEmpresa.open();
    Relatorio.variables().setValue(QStringLiteral("CNPJEMPRESA"),
                                   PEmpresa.isEmpty() ? QString() : MascaraDeCNPJ(PEmpresa.fieldByName(QStringLiteral("CGC")).asString().trimmed()));
    // Has to be the last use of the rows: they are moved into the dataset, which the report then
    // owns, and both column functions above read from the same vector.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

TComprovanteAnualDeRetencao::TComprovanteAnualDeRetencao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("ComprovanteAnualDeRetencao"), QString::fromUtf8("Comprovante anual de retenção"),
                             QString::fromUtf8(kCamposDoComprovante), std::move(solicitante), false)
{
    // every branch's payments: no branch to choose
    for (QLabel *l : pgnOpcoes->findChildren<QLabel *>())
        if (l->buddy() == edtFilial || l->buddy() == cbxFilial)
            l->hide();
    edtFilial->hide();
    cbxFilial->hide();
    edtAno = new QLineEdit(pgnOpcoes);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setMaximumWidth(80);
    // Proposes the previous year, the last complete one: opened during 2024 it shows 2023. The
    // server's date is preferred to the workstation's when there is a data module.
    edtAno->setText(QString::number((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).year() - 1));
    AdicionarNaPagina(QString::fromUtf8("Ano-calendário"), edtAno);
    edtNome = new QLineEdit(pgnOpcoes);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    AdicionarNaPagina(QString::fromUtf8("Responsável pelas informações"), edtNome);
    edtObservacoes = new QPlainTextEdit(pgnOpcoes);
    edtObservacoes->setObjectName(QStringLiteral("edtObservacoes"));
    edtObservacoes->setMaximumHeight(60);
    AdicionarNaPagina(QString::fromUtf8("Informações complementares"), edtObservacoes);
    // The editor pointer is captured by value because the loop's list is gone by the time the
    // functions are called; the editors themselves live on in the page.
    for (const auto &[nome, e] : {std::pair{"edtAno.Text", edtAno}, std::pair{"edtNome.Text", edtNome}})
        MemoriaLocal.addText(QString::fromLatin1(nome), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    MemoriaLocal.addText(QStringLiteral("edtObservacoes.Text"), [this] { return edtObservacoes->toPlainText(); },
                         [this](const QString &v) { edtObservacoes->setPlainText(v); });
    // The outer select has no condition of its own, so the filter placed at the marker must open
    // the clause with WHERE.
    LigacaoDoFiltro = QStringLiteral("WHERE");
    Inicializar();
    // Conditions are applied outside the subquery, where only its alias "s" is visible. The names
    // need quoting because some, such as Valor Pago, contain a space. The second bound covers a
    // Campos with fewer columns than the filter list, as when it was not opened.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    // Runs after the registrations above, so a remembered year replaces the proposed one.
    RestaurarMemorias();
}

// Reads the editor anew on each call and serves both the query parameter and the printed year, so
// the two follow the same rule. Surrounding blanks are accepted; an empty or non-numeric text
// throws, and the message quotes it as typed.
int TComprovanteAnualDeRetencao::Ano() const
{
    bool ok = false;
    const int ano = edtAno->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(edtAno->text()));
    return ano;
}

void TComprovanteAnualDeRetencao::PassarParametros()
{
    TRelatorioDeDeclaracao::PassarParametros();
    // Read before the loop, so an invalid year stops the report before any dataset receives it.
    const int ano = Ano();
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao())
        for (db::Dataset *d : tela->DataSets())
            if (db::Param *p = d->params().find(QStringLiteral("ANO")))
                p->setValue(ano);
}

TVisualizacaoDeRelatorio *TComprovanteAnualDeRetencao::CriarTelaDeVisualizacao()
{
    return new TComprovanteAnualDeRetencaoVisualizacao(ui::mainWindow());
}

void TComprovanteAnualDeRetencao::PrepararTelaDeVisualizacao()
{
    TRelatorioDeDeclaracao::PrepararTelaDeVisualizacao();
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao()) {
        report::Variables &v = tela->Relatorio.variables();
        // Stored as text, which is how Calcular reads it back to complete the month column.
        v.setValue(QStringLiteral("ANO"), QString::number(Ano()));
        v.setValue(QStringLiteral("RESPONSAVEL"), edtNome->text());
        v.setValue(QStringLiteral("INFORMACOES"), edtObservacoes->toPlainText());
    }
}

void AbrirComprovanteAnualDeRetencao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TComprovanteAnualDeRetencao(ui::mainWindow(), std::move(solicitante)));
}

}
