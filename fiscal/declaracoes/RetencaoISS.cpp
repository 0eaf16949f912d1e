/*
 * Prints the services on which a branch withheld ISS in one calendar month, as a form with a
 * section for each rate. The options form collects the month, the payment and the declarant; it
 * sends the month to the queries as parameters and the typed values to the report as variables.
 * The preview holds a second query for the branch's data, and Calcular rounds the rates, totals
 * each one and registers the rows as "Livro". The layout finds datasets, columns and variables by
 * name, so those names must agree in all three places.
 */
#include "fiscal/declaracoes/RetencaoISS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCheckBox>
#include <QRadioButton>

namespace fiscal {

namespace retencao {

// Reads one row per service item. Value and tax are unit amounts times quantity, while the rate
// needs no quantity: VALOR 200, ISS 10 and QTDE 3 give 600, 30 and 5 per cent. The end date is
// exclusive, so a document issued at any hour of the month's last day is included. The rate leads
// the sort because the form is grouped by it.
const char *const kDocumentos =
    "select c.NOMECAD as NOMECAD, c.CGCCPF as CGCCPF, r.Ident as IDENT, i.COMPLEMENT as COMPLEMENT, d.DATAEMI as DATAEMI,\n"
    "  d.CODDOC as CODDOC, d.NUMDOC as NUMDOC, coalesce(i.VALOR, 0) * coalesce(i.QTDE, 0) as Valor,\n"
    "  coalesce(i.ISS, 0) * coalesce(i.QTDE, 0) as ISS,\n"
    // an item without value has no rate, never a division by zero
    "  case when coalesce(i.VALOR, 0) = 0 then 0 else i.ISS / i.VALOR * 100 end as AliqISS\n"
    "from DOCPAG d inner join DOCPAGIT i on i.NUMINT = d.NUMINT inner join REF r on r.Numref = i.NUMREF\n"
    "  inner join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where d.Tipo in ('Nota de Serviço', 'RPA') and i.ISS > 0 and d.DATAEMI >= :INICIO and d.DATAEMI < :FIM and lo.FILIAL = :FILIAL\n"
    "order by AliqISS, d.DATAEMI, d.NUMINT, i.ID_ITEM";

// The branch's name and address for block 01. CGC comes from PEMPRESA and ESTAB from the branch;
// Calcular joins the two into the printed CNPJ.
const char *const kFilial =
    "select f.DESCFIL as DESCFIL, f.ENDERECO as ENDERECO, f.NUMERO as NUMERO, f.COMPLEMENT as COMPLEMENTO, f.BAIRRO as BAIRRO,\n"
    "  f.CEP as CEP, f.TELEFONE as TELEFONE, f.ESTAB as ESTAB, p.CGC as CGC\n"
    "from FILIAL f cross join PEMPRESA p where f.FILIAL = :FILIAL";

// Width of the bands in the report's units; the last column ends at 862 + 110 = 972.
constexpr double kLargura = 1040;

// One column of the providers' table. expressao is already a complete report expression, with
// brackets and dataset name, so it goes to the memo unchanged.
struct TColuna {
    const char *nome, *cabecalho, *expressao;
    double x, largura;
};
const TColuna kColunas[] = {
    {"DetNome", "NOME", "[Livro.\"NOMECAD\"]", 0, 230},
    {"DetCNPJ", "CNPJ/CPF", "[Livro.\"CNPJ\"]", 232, 110},
    {"DetServico", "DESCRIÇÃO DO SERVIÇO", "[Livro.\"Servico\"]", 344, 330},
    {"DetData", "DATA", "[Livro.\"DATAEMI\"]", 676, 60},
    {"DetTipo", "TIPO", "[Livro.\"CODDOC\"]", 738, 50},
    {"DetNumero", "NÚMERO", "[Livro.\"NUMDOC\"]", 790, 70},
    {"DetValor", "VALOR", "[Livro.\"Valor\"]", 862, 110},
};

// Draws the form as one group: the header holds the title, the branch and the headings, the detail
// band the services, and the footer the payment slip. A month with three rates therefore prints
// three complete forms.
void MontarLayout(report::Report &r)
{
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);

    // The condition reads the rate that Calcular has rounded; with raw rates, 4.998 and 5.001
    // would open two forms that both print 5.00.
    report::Band &cab = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndAliquota"), QRectF(0, 0, kLargura, 190));
    cab.setCondition(QStringLiteral("[Livro.\"AliqISS\"]"));
    // Puts each rate on a sheet of its own.
    cab.setStartNewPage(true);
    Texto(cab, QStringLiteral("memTitulo"), QRectF(120, 0, 700, 18), QString::fromUtf8("RELAÇÃO DE SERVIÇOS/ RETENÇÃO DO ISSQN NA FONTE"), 12, true,
          Qt::AlignHCenter | Qt::AlignTop);
    Texto(cab, QStringLiteral("CabMes"), QRectF(0, 24, 200, 10), QString::fromUtf8("MÊS DE REFERÊNCIA"), 6.5, true);
    Texto(cab, QStringLiteral("memMes"), QRectF(0, 34, 200, 12), QStringLiteral("[MESREFERENCIA]"), 9);
    Texto(cab, QStringLiteral("CabAliquota"), QRectF(220, 24, 100, 10), QStringLiteral("ALIQUOTA"), 6.5, true);
    report::Memo &aliq = Texto(cab, QStringLiteral("memAliquota"), QRectF(220, 34, 100, 12), QStringLiteral("[Livro.\"AliqISS\"]"), 9);
    aliq.setDisplayFormat(report::DisplayFormat::number(QStringLiteral("0.00")));

    Texto(cab, QStringLiteral("memBloco01"), QRectF(0, 54, 700, 11), QString::fromUtf8("01 - DADOS DO RESPONSÁVEL DA RETENÇÃO NA FONTE"), 8, true);
    // Each box is a caption at y with its value 10 units below. The two rows are 26 apart, which
    // leaves 4 units after the 12 of the value.
    const struct {
        const char *nome, *cabecalho, *valor;
        double x, y, largura;
    } responsavel[] = {
        {"Inscricao", "INSCRIÇÃO MUNICIPAL", "", 0, 66, 160},
        {"CNPJ", "CNPJ/CPF", "[CNPJFILIAL]", 162, 66, 160},
        {"NomeFilial", "NOME", "[Filial.\"DESCFIL\"]", 324, 66, 400},
        {"Telefone", "TELEFONE", "[Filial.\"TELEFONE\"]", 726, 66, 140},
        {"Logradouro", "LOGRADOURO (AV., RUA, ALAMEDA, ETC.)", "[Filial.\"ENDERECO\"]", 0, 92, 320},
        {"NumeroFilial", "NÚMERO", "[Filial.\"NUMERO\"]", 324, 92, 80},
        {"Complemento", "COMPLEMENTO", "[Filial.\"COMPLEMENTO\"]", 406, 92, 150},
        {"Bairro", "BAIRRO", "[Filial.\"BAIRRO\"]", 558, 92, 166},
        {"CEP", "CEP", "[Filial.\"CEP\"]", 726, 92, 140},
    };
    for (const auto &c : responsavel) {
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, c.y, c.largura, 10), QString::fromUtf8(c.cabecalho), 6.5, true);
        Texto(cab, QStringLiteral("mem") + QString::fromUtf8(c.nome), QRectF(c.x, c.y + 10, c.largura, 12), QString::fromUtf8(c.valor), 8);
    }
    Texto(cab, QStringLiteral("memBloco02"), QRectF(0, 124, 700, 11), QString::fromUtf8("02 - DADOS DOS PRESTADORES DE SERVIÇOS"), 8, true);
    // Spans the type and number columns: it starts at 738 and ends at 860, where DetNumero ends.
    Texto(cab, QStringLiteral("CabDocumento"), QRectF(738, 138, 122, 10), QStringLiteral("DOCUMENTO"), 6.5, true, Qt::AlignHCenter | Qt::AlignTop);
    for (const TColuna &c : kColunas)
        Texto(cab, QStringLiteral("Cab") + QString::fromUtf8(c.nome).mid(3), QRectF(c.x, 150, c.largura, 10), QString::fromUtf8(c.cabecalho), 6.5, true,
              (qstrcmp(c.nome, "DetValor") == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);

    report::Band &itens = p.addBand(report::BandType::MasterData, QStringLiteral("bndItens"), QRectF(0, 200, kLargura, 12));
    itens.setDataset(QStringLiteral("Livro"));
    for (const TColuna &c : kColunas) {
        // The amount is recognised by its name, here and in the headings, so renaming DetValor
        // would lose its number format and right alignment.
        report::Memo &m = qstrcmp(c.nome, "DetValor") == 0
                              ? Valor(itens, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.expressao), 8)
                              : Texto(itens, QString::fromUtf8(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.expressao), 8);
        if (qstrcmp(c.nome, "DetData") == 0)
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yyyy")));
    }

    // Closes each rate's section. G_Valor and G_ISS belong to the rate, while the bracketed
    // variables come from the options form and print the same in each section.
    report::Band &guia = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndGuia"), QRectF(0, 230, kLargura, 120));
    Texto(guia, QStringLiteral("memBloco03"), QRectF(0, 10, 700, 11), QString::fromUtf8("03 - DADOS DA GUIA DE ARRECADAÇÃO"), 8, true);
    const struct {
        const char *nome, *cabecalho, *valor;
        double x, y, largura;
        bool valorMonetario;
    } rodape[] = {
        {"TotalServicos", "VALOR TOTAL DOS SERVIÇOS", "[Livro.\"G_Valor\"]", 0, 22, 200, true},
        {"TotalImposto", "VALOR TOTAL DO IMPOSTO", "[Livro.\"G_ISS\"]", 202, 22, 200, true},
        {"ValorGuia", "VALOR TOTAL DA GUIA", "[VALOR]", 404, 22, 200, true},
        {"DataPgto", "DATA DE PAGAMENTO", "[DATAPGTO]", 606, 22, 140, false},
        {"Banco", "BANCO / AGÊNCIA", "[BANCO]", 748, 22, 260, false},
        {"DataImpressao", "DATA", "[DATAIMPRESSAO]", 0, 58, 140, false},
        {"Assinatura", "ASSINATURA DO DECLARANTE", "", 142, 58, 300, false},
        {"Declarante", "NOME", "[DECLARANTE]", 444, 58, 340, false},
        {"Identidade", "IDENTIDADE", "[IDENTIDADE]", 786, 58, 222, false},
    };
    for (const auto &c : rodape) {
        Texto(guia, QStringLiteral("Cab") + QString::fromUtf8(c.nome), QRectF(c.x, c.y, c.largura, 10), QString::fromUtf8(c.cabecalho), 6.5, true);
        const QRectF caixa(c.x, c.y + 10, c.largura, 12);
        const QString nome = QStringLiteral("mem") + QString::fromUtf8(c.nome);
        // Valor is used for its number format; its alignment is then replaced so that the amount
        // starts under its caption like the other boxes.
        if (c.valorMonetario) {
            report::Memo &m = Valor(guia, nome, caixa, QString::fromUtf8(c.valor), 8);
            m.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            Texto(guia, nome, caixa, QString::fromUtf8(c.valor), 8);
        }
    }
}

}

// The rate in per cent under the same rule as the query: 10 on 200 gives 5, and a value of zero
// gives 0 instead of a division by zero.
double AliquotaDoISS(double iss, double valor)
{
    return valor == 0 ? 0.0 : iss / valor * 100;
}

QStringList ConsultaDaRetencaoISS()
{
    return QString::fromUtf8(retencao::kDocumentos).split(u'\n');
}

// Sets up the branch's query beside the main one. It is not opened here, because its :FILIAL has
// no value yet.
TRelatorioRetencaoISSVisualizacao::TRelatorioRetencaoISSVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("RelatorioRetencaoISSVisualizacao"),
                               QString::fromUtf8("Relação de serviços com retenção de ISS na fonte "), ConsultaDaRetencaoISS())
{
    // Without the data module the query is left with no connection, and the window can still be
    // built.
    if (ModuloDados)
        Filial.setConnection(&ModuloDados->Empresa);
    Filial.setLockType(db::LockType::ReadOnly);
    Filial.setSql(QString::fromUtf8(retencao::kFilial));
    // The list and the report both refer to the member Filial itself, so it has to stay alive as
    // long as they use it.
    Consultas << &Filial;
    Relatorio.addDataset(QStringLiteral("Filial"), Filial);
    retencao::MontarLayout(Relatorio);
}

// Works out the branch's CNPJ, then shapes the rows in a fixed order: printed texts, rounded rate,
// totals by that rate, and the handover to the report.
void TRelatorioRetencaoISSVisualizacao::Calcular()
{
    // Opens the query if nothing has done so; a branch that is not found leaves the CNPJ empty
    // instead of reading a missing row.
    if (!Filial.isActive())
        Filial.open();
    Relatorio.variables().setValue(QStringLiteral("CNPJFILIAL"),
                                   Filial.eof() ? QString()
                                                : CNPJPontuadoDaFilial(Filial.fieldByName(QStringLiteral("CGC")).asString(),
                                                               Filial.fieldByName(QStringLiteral("ESTAB")).asString()));
    std::vector<TLinhaDoLivro> linhas = LinhasDaConsulta();
    AcrescentarColuna(linhas, QStringLiteral("CNPJ"), [&linhas](size_t i) { return MascaraDeCNPJ(linhas[i].Valor(QStringLiteral("CGCCPF")).toString()); });
    // Joins the service's name and the item's complement: "Limpeza" and "mensal" give "Limpeza
    // mensal". An empty complement adds no trailing space.
    AcrescentarColuna(linhas, QStringLiteral("Servico"), [&linhas](size_t i) {
        const QString complemento = linhas[i].Valor(QStringLiteral("COMPLEMENT")).toString().trimmed();
        const QString ident = linhas[i].Valor(QStringLiteral("IDENT")).toString().trimmed();
        return complemento.isEmpty() ? ident : ident + u' ' + complemento;
    });
    // the section of a line is its rate as printed
    AcrescentarColuna(linhas, QStringLiteral("AliqISS"), [&linhas](size_t i) {
        // Rounds to two places: 4.998 becomes 499.8, then 500, then 5, and so joins the lines of
        // exactly 5. Rounding keeps the query's order, so lines of one rounded rate remain next to
        // each other.
        return std::round(Numero(linhas[i].Valor(QStringLiteral("AliqISS"))) * 100) / 100;
    });
    // Has to follow the rounding above, as the key is the text of the rounded rate. Items of 600
    // and 400 at 5 per cent give G_Valor 1000 and G_ISS 50.
    const auto secao = [](const TLinhaDoLivro &l) { return l.Valor(QStringLiteral("AliqISS")).toString(); };
    SomarPorGrupo(linhas, secao, QStringLiteral("Valor"), QStringLiteral("G_Valor"));
    SomarPorGrupo(linhas, secao, QStringLiteral("ISS"), QStringLiteral("G_ISS"));
    // The rows are moved into the dataset, so linhas must not be used after this.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(linhas)));
}

// Builds the three groups of options, registers what is to be remembered and then completes the
// base's setup. The base gets an empty field query, since this report offers no filter.
TRelatorioRetencaoISS::TRelatorioRetencaoISS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("RelatorioRetencaoISS"), QString::fromUtf8("Relação de serviços com retenção de ISS na fonte"),
                             QString(), std::move(solicitante), false)
{
    edtData = modelos::CampoDeData(pgnOpcoes, QStringLiteral("edtData"), 1950);
    // Takes the server's date when the data module exists and the workstation's otherwise. It is
    // the starting value for both the reference month and the payment date.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtData->setDate(hoje);
    AdicionarNaPagina(QString::fromUtf8("Mês de refêrencia"), edtData);

    auto *pagamento = new QGroupBox(QStringLiteral("Dados do pagamento"), pgnOpcoes);
    pagamento->setObjectName(QStringLiteral("grpPagamento"));
    auto *lp = new QGridLayout(pagamento);
    edtValor = new QDoubleSpinBox(pagamento);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setRange(0, 999999999999.99);
    edtValor->setDecimals(2);
    edtDataPgto = modelos::CampoDeData(pagamento, QStringLiteral("edtDataPgto"), 1950);
    edtDataPgto->setDate(hoje);
    edtBanco = new QLineEdit(pagamento);
    edtBanco->setObjectName(QStringLiteral("edtBanco"));
    // Label and editor pairs in row order; the editors must exist by this point. A new row also
    // needs the loop's bound of 3 raised.
    const std::pair<const char *, QWidget *> pg[] = {{"Valor total da guia:", edtValor}, {"Data de pagamento:", edtDataPgto}, {"Banco / Agência:", edtBanco}};
    for (int i = 0; i < 3; ++i) {
        auto *r = new QLabel(QString::fromUtf8(pg[i].first), pagamento);
        // Makes the label name its editor for keyboard access and assistive tools.
        r->setBuddy(pg[i].second);
        lp->addWidget(r, i, 0);
        lp->addWidget(pg[i].second, i, 1);
    }
    AdicionarNaPagina(QString(), pagamento);

    auto *declarante = new QGroupBox(QStringLiteral("Dados do declarante"), pgnOpcoes);
    declarante->setObjectName(QStringLiteral("grpDeclarante"));
    auto *ld = new QGridLayout(declarante);
    edtDeclarante = new QLineEdit(declarante);
    edtDeclarante->setObjectName(QStringLiteral("edtDeclarante"));
    edtIdentidade = new QLineEdit(declarante);
    edtIdentidade->setObjectName(QStringLiteral("edtIdentidade"));
    const std::pair<const char *, QWidget *> dc[] = {{"Nome:", edtDeclarante}, {"Identidade:", edtIdentidade}};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QLabel(QString::fromUtf8(dc[i].first), declarante);
        r->setBuddy(dc[i].second);
        ld->addWidget(r, i, 0);
        ld->addWidget(dc[i].second, i, 1);
    }
    AdicionarNaPagina(QString(), declarante);

    // Registered before RestaurarMemorias at the end, which can restore just what is known by
    // then.
    modelos::GuardarDatas(MemoriaLocal, {edtData, edtDataPgto});
    // Each lambda captures its own copy of the pointer, so the three entries stay separate. The
    // key comes from the object name, as in "edtBanco.Text"; renaming the control loses the
    // remembered text.
    for (QLineEdit *e : {edtBanco, edtDeclarante, edtIdentidade})
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
    MemoriaLocal.addText(QStringLiteral("edtValor.Value"), [this] { return QString::number(edtValor->value(), 'f', 2); },
                         [this](const QString &t) {
                             bool ok = false;
                             const double v = t.toDouble(&ok);
                             if (ok)
                                 edtValor->setValue(v);
                         });

    // no filter, order or fields of its own; the layout is the municipal form, landscape
    for (QWidget *w : std::initializer_list<QWidget *>{memFiltro, btnFiltro, cbxIgnorarFiltro})
        w->hide();
    oriPaisagem->setChecked(true);
    // The controls are in place and the memories registered, so the base can finish the form
    // before the stored values are put back.
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioRetencaoISS::CriarTelaDeVisualizacao()
{
    return new TRelatorioRetencaoISSVisualizacao(ui::mainWindow());
}

// Lets the base set its parameters first and then adds the month's limits. Any day of the month
// serves: 20 March gives 1 March to 1 April.
void TRelatorioRetencaoISS::PassarParametros()
{
    TLivroFiscal::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // the calendar month of the reference date
    const QDate d = edtData->date();
    const QDate inicio(d.year(), d.month(), 1);
    // Goes through the preview's datasets and sets the limits where they exist; the branch's query
    // has neither parameter and is passed over.
    for (db::Dataset *q : tela->DataSets()) {
        if (db::Param *p = q->params().find(QStringLiteral("INICIO")))
            p->setValue(QDateTime(inicio, QTime(0, 0)));
        // The first day of the next month, matching the query's strict "less than". addMonths
        // carries the year, so December ends on 1 January of the following one.
        if (db::Param *p = q->params().find(QStringLiteral("FIM")))
            p->setValue(QDateTime(inicio.addMonths(1), QTime(0, 0)));
    }
}

// Sets the variables that the header and the payment slip print. A name changed here must change
// in MontarLayout too.
void TRelatorioRetencaoISS::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // the typed texts are values the layout prints as they stand, never parts of an expression
    report::Variables &v = tela->Relatorio.variables();
    // In Qt's date format MM is the month and mm the minutes, unlike the report's own
    // "dd/mm/yyyy".
    v.setValue(QStringLiteral("DATAPGTO"), edtDataPgto->date().toString(QStringLiteral("dd/MM/yyyy")));
    // Passed as a number and not as text, so the memo made by Valor can format it.
    v.setValue(QStringLiteral("VALOR"), edtValor->value());
    v.setValue(QStringLiteral("BANCO"), edtBanco->text());
    v.setValue(QStringLiteral("DECLARANTE"), edtDeclarante->text());
    v.setValue(QStringLiteral("IDENTIDADE"), edtIdentidade->text());
    // Spells out the same date that PassarParametros turns into the query's limits, so the printed
    // month agrees with the listed documents.
    v.setValue(QStringLiteral("MESREFERENCIA"), MesPorExtenso(edtData->date()));
    // Read again at this point, so a form left open overnight prints the day of the printing and
    // not the day it was opened.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    v.setValue(QStringLiteral("DATAIMPRESSAO"), hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

// Describes the options by the reference month, worded as it is in the form's header.
QString TRelatorioRetencaoISS::DescricaoDasOpcoes()
{
    return MesPorExtenso(edtData->date());
}

void AbrirRelatorioRetencaoISS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioRetencaoISS(ui::mainWindow(), std::move(solicitante)));
}

}
