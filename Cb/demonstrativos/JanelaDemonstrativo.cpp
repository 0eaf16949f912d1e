/*
 * Runs the result-statement windows: collects the options, has the engine compute the lines and
 * lays them out as a report. TDemonstrativo is one options window shaped by the table entry found
 * under its class name; its variants replace just the computing and the data form. A run first
 * checks the period and creates the data form, then AbrirDataSets computes the lines and hands
 * them to that form's Preencher. The forms print either one value column or one column for each
 * month or cost centre.
 */
#include "Cb/demonstrativos/JanelaDemonstrativo.h"

#include "Cb/demonstrativos/APRE.h"
#include "Cb/demonstrativos/EdicaoModeloAPRE.h"
#include "Cb/demonstrativos/Janelas.h"
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "Cb/demonstrativos/TituloDoDemonstrativo.h"
#include "Cb/relatorios/RelatorioContabil.h"
#include "Cb/relatorios/RelatorioDoPeriodo.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace rp = relatorio_do_periodo;

namespace {

// Reads a yes/no parameter of the company's accounting, where "S" in either case means yes.
// Without a data module the answer is yes, so the fields stay on offer; a parameter whose column
// is missing counts as no. The parameter dataset is opened on first need and left open.
bool UsadoNaContabilidade(const char *parametro)
{
    if (!ModuloDados)
        return true;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    const db::Field *f = parametros.findField(QLatin1String(parametro));
    return f && f->asString().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
}

// An entry holds the heading, memo name, field, left edge, width and right alignment. The value
// starts at 452, two units past the 450-wide description, and ends at 572, inside the 700-wide
// bands.
const std::vector<rp::TColunaDoLeiaute> kColunas = {
    {"Descrição", "frpCamposDescricao", "Descricao", 0, 450, false},
    {"Valor", "frpCamposSaldo", "Saldo", 452, 120, true},
};

}

// The dataset takes its name from Leiaute, so Leiaute must stay declared before Demonstrativo in
// the class: members are initialised in declaration order, not in the order written here.
TDemonstrativoVisualizacao::TDemonstrativoVisualizacao(QWidget *dono, const char *visualizacao)
    : TVisualizacaoDeRelatorio(dono), Leiaute(demonstrativo::LeiauteDoDemonstrativo(visualizacao)),
      Demonstrativo(QLatin1String(Leiaute.conjunto))
{
    setObjectName(QStringLiteral("DemonstrativoVisualizacao"));
    setWindowTitle(QStringLiteral("Demonstrativo de resultados - Visualização"));
    Demonstrativo.setLocal(true);
    // All four fields are text, Saldo too, because Preencher stores the value already formatted
    // and the report prints it as it stands.
    for (const char *campo : {"Nome", "Descricao", "Tipo", "Saldo"})
        Demonstrativo.addField(QLatin1String(campo), db::FieldType::String, 500);
    // The name frpCampos is freed and given to this form's own dataset; the bands and the memo
    // expressions below refer to it by that name.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Demonstrativo);
    // a stored model reads the rows by the layout's own name
    if (QLatin1String(Leiaute.conjunto) != u"frpCampos")
        Relatorio.addDataset(QLatin1String(Leiaute.conjunto), Demonstrativo);
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    if (Leiaute.paisagem)
        p.setOrientation(report::Orientation::Landscape);
    report::Band &titulos = p.addBand(report::BandType::PageHeader, QStringLiteral("bndTitulos"), QRectF(0, 40, 700, 14));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("Dados"), QRectF(0, 60, 700, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Heading and value memos are made from the same edge and width, so a change to kColunas moves
    // both together.
    for (const rp::TColunaDoLeiaute &c : kColunas) {
        rp::Coluna(titulos, QStringLiteral("tit") + QLatin1String(c.memo), c.x, 0, c.largura, QString::fromUtf8(c.titulo), c.direita);
        report::Memo &m = rp::Coluna(dados, QLatin1String(c.memo), c.x, 0, c.largura,
                                     QStringLiteral("[frpCampos.\"%1\"]").arg(QLatin1String(c.campo)), c.direita);
        // a title line stands out; its value is empty
        if (Leiaute.destaque && QLatin1String(c.campo) == u"Descricao") {
            m.setHighlightCondition(QStringLiteral("[frpCampos.\"Tipo\"] = 'T'"));
            m.setHighlightColor(QColor(0xE0, 0xE0, 0xE0));
        }
    }
}

namespace {
// The shortest exact text with a decimal comma and no thousands separator: 1234.5 becomes
// "1234,5", not "1.234,50".
QString TextoDoValor(double v)
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', QLocale::FloatingPointShortest);
}
}

// Writes a row for each computed line, in the order received, and also publishes the values as
// report variables named after the lines. Both are done in one pass, so a line left out of the
// rows has no variable either.
void TDemonstrativoVisualizacao::Preencher(const demonstrativo::TDemonstrativoCalculado &calculado)
{
    db::Dataset &d = Demonstrativo;
    d.close();
    d.open();
    for (const demonstrativo::TLinhaCalculada &l : calculado.Linhas) {
        // A line of type O is hidden unless the layout asks for hidden lines; skipping it here
        // also keeps its variable from being set.
        if (!Leiaute.ocultas && l.Tipo == u"O")
            continue;
        d.append();
        d.fieldByName(QStringLiteral("Nome")).setValue(l.Nome);
        d.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        d.fieldByName(QStringLiteral("Tipo")).setValue(l.Tipo);
        // a title carries its text only; a value in the accounting format (DB or CR)
        d.fieldByName(QStringLiteral("Saldo")).setValue(l.Saldo.isNull() ? QString() : FormatarSaldoContabil(l.Saldo.toDouble(), QString()));
        d.post();
        // a stored layout prints any line by its name: the value's text, with the decimal comma
        if (!l.Saldo.isNull() && !l.Nome.isEmpty())
            Relatorio.variables().setValue(l.Nome, TextoDoValor(l.Saldo.toDouble()), QStringLiteral("Demonstrativo"));
    }
    // Appending leaves the dataset on its last row; the report is to start from the first.
    d.first();
}

// The class name travels as text because, while a base constructor runs, the object doesn't yet
// answer as its derived class; the table entry couldn't be found from the object itself.
TDemonstrativo::TDemonstrativo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDemonstrativo(QStringLiteral("TDemonstrativo"), dono, std::move(solicitante))
{
}

// Builds the whole options window from the table entry for classe, which must exist since it is
// dereferenced at once. The controls are made for every variant, and those the entry doesn't offer
// are hidden, so the other methods can use the pointers without asking which window they are in.
TDemonstrativo::TDemonstrativo(const QString &classe, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Janela(*demonstrativo::JanelaDoDemonstrativo(classe))
{
    const demonstrativo::TJanelaDoDemonstrativo &esta = Janela;
    // Drops the leading T: TDemonstrativoMensal gets the object name DemonstrativoMensal.
    setObjectName(classe.mid(1));
    setWindowTitle(QString::fromUtf8(esta.titulo));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlDemonstrativo"));
    auto *grade = new QGridLayout(painel);
    // Puts label and field side by side in a grid row and returns the label, so that the two can
    // be shown or hidden together later.
    const auto rotulo = [&](const char *nome, const QString &texto, QWidget *campo, int linha) {
        auto *l = new QLabel(texto, painel);
        l->setObjectName(QLatin1String(nome));
        l->setBuddy(campo);
        grade->addWidget(l, linha, 0);
        grade->addWidget(campo, linha, 1);
        return l;
    };
    // the picker keeps a whole date but shows only the month, or the year, the statement is of
    auto *data = new QDateEdit(painel);
    data->setDisplayFormat(esta.periodo == demonstrativo::TPeriodoDaJanela::Ano ? QStringLiteral("yyyy") : QStringLiteral("MMMM/yyyy"));
    // QDateEdit shows this text when the date is at its minimum, which makes the minimum stand for
    // "no date". It is a space because an empty special text would switch the feature off.
    data->setSpecialValueText(QStringLiteral(" "));
    data->setMinimumDate(QDate(1899, 12, 30));
    edtData = data;
    edtData->setObjectName(QStringLiteral("edtData"));
    {
        // The server's date is preferred, so the proposed period doesn't depend on the
        // workstation's clock; the local date serves only without a data module.
        const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
        edtData->setDate(demonstrativo::DataDoRelatorio(hoje));
    }
    lblData = rotulo("lblData", esta.periodo == demonstrativo::TPeriodoDaJanela::Ano ? QStringLiteral("Ano") : QString::fromUtf8("Mês"), edtData, 0);
    // Makes a code box with its search control, hands both out through the reference parameters
    // and returns the container that is placed in the grid. The text is registered with Memoria
    // under the box's name. The two lambdas keep their own copy of the pointer, as they are run
    // after this call has ended.
    const auto codigo = [&](const QString &nome, TEdicao *&edicao, TDBEdicaoPesquisa *&pesquisa, TListaDaPesquisa lista,
                            const QString &nomeDaPesquisa) {
        auto *caixa = new QWidget(painel);
        auto *h = new QHBoxLayout(caixa);
        h->setContentsMargins(0, 0, 0, 0);
        edicao = new TEdicao(caixa);
        edicao->setObjectName(nome);
        h->addWidget(edicao);
        pesquisa = PesquisaDoCodigo(edicao, nomeDaPesquisa, lista);
        TEdicao *e = edicao;
        Memoria.addText(nome + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
        return caixa;
    };
    QWidget *filial = codigo(QStringLiteral("edtFilial"), edtFilial, cbxFilial, TListaDaPesquisa::Filial, QStringLiteral("cbxFilial"));
    lblFilial = rotulo("lblFilial", QStringLiteral("Filial"), filial, 1);
    QWidget *cadastro = codigo(QStringLiteral("edtNumcad"), edtNumcad, cbxNumcad, TListaDaPesquisa::Cadastro, QStringLiteral("cbxNumcad"));
    lblNumcad = rotulo("lblNumcad", QStringLiteral("Cadastro"), cadastro, 2);
    QWidget *scp = codigo(QStringLiteral("edtSCP"), edtSCP, cbxSCP, TListaDaPesquisa::SCP, QStringLiteral("cbxSCP"));
    lblSCP = rotulo("lblSCP", QStringLiteral("SCP"), scp, 3);
    cbxSaldosAcumulados = new QCheckBox(QStringLiteral("Considerar saldos acumulados"), painel);
    cbxSaldosAcumulados->setObjectName(QStringLiteral("cbxSaldosAcumulados"));
    grade->addWidget(cbxSaldosAcumulados, 4, 0, 1, 2);
    cbxPadrao = new QCheckBox(QStringLiteral("Considerar demonstrativo do plano de contas"), painel);
    cbxPadrao->setObjectName(QStringLiteral("cbxPadrao"));
    grade->addWidget(cbxPadrao, 5, 0, 1, 2);
    Titulo = new TTituloDoDemonstrativo(painel);
    // the delete and the duplicate are offered on the cost centres' columns window only
    Titulo->OferecerMenu(qstrcmp(esta.classe, "TDemonstrativoPorCentroDeCusto") == 0);
    grade->addWidget(Titulo, 6, 0, 1, 2);
    edtPaginaInicial = new QSpinBox(painel);
    edtPaginaInicial->setObjectName(QStringLiteral("edtPaginaInicial"));
    edtPaginaInicial->setRange(1, 999999);
    rotulo("lblPaginaInicial", QString::fromUtf8("Página inicial"), edtPaginaInicial, 7);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // only the cost-centre windows filter, by the cost centre
    for (QWidget *w : {static_cast<QWidget *>(memFiltro), static_cast<QWidget *>(btnFiltro), static_cast<QWidget *>(cbxIgnorarFiltro)})
        if (w)
            w->setVisible(esta.filtro != demonstrativo::TFiltroDaJanela::Nenhum);
    // The filter needs a field to work on, not data: the condition 1 = 0 returns no rows, and the
    // query just supplies the text column CONTACC with its heading.
    if (esta.filtro != demonstrativo::TFiltroDaJanela::Nenhum && ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select cast(null as varchar(21)) as CONTACC from LCBA1 where 1 = 0"));
        Campos.open();
        Campos.field(0).setDisplayLabel(QStringLiteral("Centro de custo"));
    }
    const bool usaFilial = UsadoNaContabilidade("UsarFilialNaCtb"), usaSCP = UsadoNaContabilidade("UsarSCPNaCtb"),
               usaCadastro = UsadoNaContabilidade("UsarCadastroNaCtb");
    using namespace demonstrativo;
    // A code is shown only if the company's accounting uses it and this window offers it; either
    // one missing hides both label and box. The next two loops follow the same rule.
    for (QWidget *w : {static_cast<QWidget *>(lblFilial), filial})
        w->setVisible(usaFilial && (esta.opcoes & opFilial));
    for (QWidget *w : {static_cast<QWidget *>(lblSCP), scp})
        w->setVisible(usaSCP && (esta.opcoes & opSCP));
    for (QWidget *w : {static_cast<QWidget *>(lblNumcad), cadastro})
        w->setVisible(usaCadastro && (esta.opcoes & opCadastro));
    cbxSaldosAcumulados->setVisible(esta.opcoes & opSaldosAcumulados);
    cbxPadrao->setVisible(esta.opcoes & opPadrao);
    // The date is kept as ISO text, which reads back the same under any regional setting. A stored
    // text that is no valid date is ignored, and the date proposed above stays.
    Memoria.addText(QStringLiteral("edtData.Date"), [this] { return edtData->date().toString(Qt::ISODate); }, [this](const QString &v) {
        if (const QDate d = QDate::fromString(v, Qt::ISODate); d.isValid())
            edtData->setDate(d);
    });
    Memoria.addText(QStringLiteral("edtTituloConfiguracaoAuxiliar.Text"), [this] { return Titulo->Titulo(); },
                    [this](const QString &v) { Titulo->DefinirTitulo(v); });
    Memoria.addText(QStringLiteral("cbxSaldosAcumulados.Checked"), [this] { return cbxSaldosAcumulados->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                    [this](const QString &v) { cbxSaldosAcumulados->setChecked(v == u"1"); });
    Memoria.addText(QStringLiteral("cbxPadrao.Checked"), [this] { return cbxPadrao->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                    [this](const QString &v) { cbxPadrao->setChecked(v == u"1"); });
    Memoria.addInteger(QStringLiteral("edtPaginaInicial.Value"), [this] { return edtPaginaInicial->value(); },
                       [this](int v) { edtPaginaInicial->setValue(v); });
    // These two come last: restoring writes through the setters registered above, so the controls
    // must exist and be registered, and the remembered values must replace the initial ones.
    Inicializar();
    RestaurarMemorias();
}

TDemonstrativo::~TDemonstrativo() = default;

// Takes a snapshot of the controls as plain options. It is called afresh for the period check, the
// data form, the computing and the printed description, so each sees the controls as they are at
// that moment.
demonstrativo::TOpcoesDoDemonstrativo TDemonstrativo::Opcoes() const
{
    demonstrativo::TOpcoesDoDemonstrativo o;
    o.Titulo = Titulo->Titulo();
    // the earliest date stands for an empty one
    o.Data = edtData->date() > edtData->minimumDate() ? edtData->date() : QDate();
    // an option the company's accounting does not show counts as none
    if (!edtFilial->isHidden())
        o.Filial = edtFilial->text().trimmed();
    // Zero stands for no registration: "abc" converts to 0 and "-5" is raised to 0, and
    // DescricaoDasOpcoes prints the number only above zero.
    if (!edtNumcad->isHidden())
        o.Cadastro = std::max(0, edtNumcad->text().trimmed().toInt());
    // Here zero is a value of its own, unlike the registration above: "0" is passed on, while an
    // empty or non-numeric text leaves o.SCP at its default.
    if (!edtSCP->isHidden() && !edtSCP->text().trimmed().isEmpty()) {
        bool ok = false;
        const int scp = edtSCP->text().trimmed().toInt(&ok);
        if (ok)
            o.SCP = scp;
    }
    o.SaldosAcumulados = cbxSaldosAcumulados->isChecked();
    o.Padrao = !cbxPadrao->isHidden() && cbxPadrao->isChecked();
    // The filter box may hold a sentence saying that no filter is defined. That text is for the
    // user and must not reach the engine as a condition, so it is recognised by its beginning and
    // the filter stays empty.
    if (Janela.filtro != demonstrativo::TFiltroDaJanela::Nenhum && !cbxIgnorarFiltro->isChecked()) {
        const QString filtro = memFiltro->toPlainText().trimmed();
        if (!filtro.startsWith(QString::fromUtf8("Não há nenhum filtro definido")))
            o.FiltroCC = filtro;
    }
    return o;
}

// Gives the text that describes the chosen options, one to a line: the code typed, followed by the
// name shown in its search control.
QString TDemonstrativo::DescricaoDasOpcoes()
{
    const demonstrativo::TOpcoesDoDemonstrativo o = Opcoes();
    QString texto;
    if (!o.Filial.isEmpty())
        texto += QStringLiteral("Filial: ") + o.Filial + u' ' + cbxFilial->currentText() + QStringLiteral("\r\n");
    if (o.Cadastro > 0)
        texto += QStringLiteral("Cadastro: ") + QString::number(o.Cadastro) + u' ' + cbxNumcad->currentText() + QStringLiteral("\r\n");
    // The month line is written in every case and has no line break at its end; the option after
    // it brings its own break, so the text doesn't end in an empty line.
    texto += QString::fromUtf8("Mês: ") + demonstrativo::DataDoRelatorio(o.Data).toString(QStringLiteral("dd/MM/yyyy"));
    // the columns window reads the accumulated balances itself and does not print it
    if (o.SaldosAcumulados && qstrcmp(Janela.classe, "TDemonstrativoPorCentroDeCusto") != 0)
        texto += QStringLiteral("\r\nConsiderando saldos acumulados");
    return texto;
}

// The period is checked before anything is created, so a refusal leaves no data form behind.
// CriarTela then lets the window variant choose the form, and the title is copied to it.
TVisualizacaoDeRelatorio *TDemonstrativo::CriarTelaDeVisualizacao()
{
    if (!ModuloDados)
        throw EErro(QString::fromUtf8("Não há conexão com o banco de dados"));
    if (const QString recusa = demonstrativo::VerificarPeriodo(ModuloDados->EmpresaAdm, Opcoes().Data); !recusa.isEmpty())
        throw EErro(recusa);
    TDemonstrativoVisualizacao *v = CriarTela();
    v->Titulo = Titulo->Titulo();
    return v;
}

// Page and filling are the base form's; the name passed on selects another layout, which decides
// orientation, hidden lines and the highlighting of titles.
TDemonstrativoCCVisualizacao::TDemonstrativoCCVisualizacao(QWidget *dono) : TDemonstrativoVisualizacao(dono, "TDemonstrativoCCVisualizacao")
{
    setObjectName(QStringLiteral("DemonstrativoCCVisualizacao"));
}

namespace {

// One column for each entry the engine lists for the year. The key is OrdMes, the same value the
// computed lines carry, and by it Preencher finds the column of an amount.
std::vector<TDemonstrativoEmColunas::TColuna> ColunasDoMes(int ano)
{
    std::vector<TDemonstrativoEmColunas::TColuna> colunas;
    for (const demonstrativo::TColunaDoMes &c : demonstrativo::ColunasDoAno(ano, QDate(ano, 1, 1)))
        colunas.push_back({c.OrdMes, c.Mes});
    return colunas;
}

// One column for each cost centre, in order of first appearance: lines of centres 10, 10 and 20
// give the columns 10 and 20. A centre without a description is headed by its code.
std::vector<TDemonstrativoEmColunas::TColuna> ColunasDosCentros(const demonstrativo::TDemonstrativoCalculado &calculado)
{
    std::vector<TDemonstrativoEmColunas::TColuna> colunas;
    QStringList vistos;
    for (const demonstrativo::TLinhaCalculada &l : calculado.Linhas)
        if (!vistos.contains(l.Contacc)) {
            vistos << l.Contacc;
            colunas.push_back({l.Contacc, l.DescCC.isEmpty() ? l.Contacc : l.DescCC});
        }
    return colunas;
}

}

TDemonstrativoEmColunas::TDemonstrativoEmColunas(QWidget *dono, const char *visualizacao, const std::vector<TColuna> &colunas)
    : TDemonstrativoVisualizacao(dono, visualizacao)
{
    // Key "A" gives the field SaldoA; a centre "1.02" in second place gives Saldo2, from its
    // position. Letters and numbers can't clash, so the names stay distinct. campos_ remembers
    // which field belongs to which key, and Preencher depends on it. The fields must be added
    // before the dataset is opened there.
    for (size_t i = 0; i < colunas.size(); ++i) {
        // month letters name their fields; a cost centre's code may hold any character
        const QString campo = QStringLiteral("Saldo") + (colunas[i].chave.size() == 1 && colunas[i].chave[0].isLetter()
                                                             ? colunas[i].chave
                                                             : QString::number(i + 1));
        campos_.insert(colunas[i].chave, campo);
        Demonstrativo.addField(campo, db::FieldType::String, 40);
    }
    // The base constructor has already laid out a page with the single value column; it is dropped
    // and built anew, while the dataset registered there stays in use.
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    if (Leiaute.paisagem)
        p.setOrientation(report::Orientation::Landscape);
    // The description takes 240 plus a gap of 2, and a value column 58 plus 2: twelve months give
    // 242 + 720 = 962.
    const double largura = 242 + 60.0 * double(colunas.size());
    report::Band &titulos = p.addBand(report::BandType::PageHeader, QStringLiteral("bndTitulos"), QRectF(0, 40, largura, 14));
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("Dados"), QRectF(0, 60, largura, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    rp::Coluna(titulos, QStringLiteral("titfrpCamposDescricao"), 0, 0, 240, QString::fromUtf8("Descrição"));
    rp::Coluna(dados, QStringLiteral("frpCamposDescricao"), 0, 0, 240, QStringLiteral("[frpCampos.\"Descricao\"]"));
    double x = 242;
    for (const TColuna &c : colunas) {
        const QString campo = campos_.value(c.chave);
        rp::Coluna(titulos, QStringLiteral("titfrpCampos") + campo, x, 0, 58, c.titulo, true);
        rp::Coluna(dados, QStringLiteral("frpCampos") + campo, x, 0, 58, QStringLiteral("[frpCampos.\"%1\"]").arg(campo), true);
        x += 60;
    }
}

// Turns the engine's list, one entry for each line and column, into one row for each line name. A
// first pass fixes the rows and their order, a second gathers the amounts by column key, and the
// last writes them: a line "Receita" present for keys A and B becomes one row with SaldoA and
// SaldoB filled. Lines are joined by Nome, so that name has to be the same in all columns.
void TDemonstrativoEmColunas::Preencher(const demonstrativo::TDemonstrativoCalculado &calculado)
{
    db::Dataset &d = Demonstrativo;
    d.close();
    d.open();
    // the computed rows come column by column, each column's lines in the same order
    QHash<QString, int> linhaDoNome;
    // Holds pointers into calculado.Linhas, which is not altered during this call; they must not
    // be kept beyond it.
    QList<const demonstrativo::TLinhaCalculada *> primeiras;
    for (const demonstrativo::TLinhaCalculada &l : calculado.Linhas)
        if (!linhaDoNome.contains(l.Nome) && (Leiaute.ocultas || l.Tipo != u"O")) {
            linhaDoNome.insert(l.Nome, int(primeiras.size()));
            primeiras << &l;
        }
    // Runs parallel to primeiras: the index stored in linhaDoNome serves both lists.
    std::vector<QHash<QString, QVariant>> valores(size_t(primeiras.size()));
    // Lines left out in the first pass have no index and are passed over. The key is the month
    // when there is one, otherwise the cost centre; if the same line and key come twice, the later
    // amount replaces the earlier.
    for (const demonstrativo::TLinhaCalculada &l : calculado.Linhas)
        if (linhaDoNome.contains(l.Nome))
            valores[size_t(linhaDoNome.value(l.Nome))].insert(l.OrdMes.isEmpty() ? l.Contacc : l.OrdMes, l.Saldo);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // With SemSinal an amount of -1250.5 prints as "1.250,50"; otherwise the minus is kept.
    const bool semSinal = Leiaute.valor == demonstrativo::TValorDoLeiaute::SemSinal;
    for (qsizetype i = 0; i < primeiras.size(); ++i) {
        const demonstrativo::TLinhaCalculada &l = *primeiras[i];
        d.append();
        d.fieldByName(QStringLiteral("Nome")).setValue(l.Nome);
        d.fieldByName(QStringLiteral("Descricao")).setValue(l.Descricao);
        d.fieldByName(QStringLiteral("Tipo")).setValue(l.Tipo);
        // Only the amounts that exist are written: a null one leaves its cell unset, so a title
        // row shows its description alone.
        for (auto v = valores[size_t(i)].cbegin(); v != valores[size_t(i)].cend(); ++v)
            if (db::Field *f = d.findField(campos_.value(v.key())); f && !v.value().isNull())
                f->setValue(brasil.toString(semSinal ? std::abs(v.value().toDouble()) : v.value().toDouble(), 'f', 2));
        d.post();
    }
    d.first();
}

TDemonstrativoMensalVisualizacao::TDemonstrativoMensalVisualizacao(QWidget *dono, int ano, const char *visualizacao)
    : TDemonstrativoEmColunas(dono, visualizacao, ColunasDoMes(ano))
{
    setObjectName(QStringLiteral("DemonstrativoMensalVisualizacao"));
    setWindowTitle(QStringLiteral("Demonstrativo Mensal de resultados - Visualização"));
}

// The columns depend on the result itself, so the computing has to be finished before this form
// can be built.
TDemonstrativoPorCentroDeCustoVisualizacao::TDemonstrativoPorCentroDeCustoVisualizacao(QWidget *dono,
                                                                                       const demonstrativo::TDemonstrativoCalculado &calculado)
    : TDemonstrativoEmColunas(dono, "TDemonstrativoPorCentroDeCustoVisualizacao", ColunasDosCentros(calculado))
{
    setObjectName(QStringLiteral("DemonstrativoPorCentroDeCustoVisualizacao"));
    setWindowTitle(QStringLiteral("Demonstrativo por centro de custo - Visualização"));
}

// The engine call for this window's statement. A variant that replaces it must also choose, in
// CriarTela, a form able to show the lines it returns, since AbrirDataSets passes one to the
// other.
demonstrativo::TDemonstrativoCalculado TDemonstrativo::Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes)
{
    return demonstrativo::CalcularDemonstrativoDoMes(conexao, opcoes);
}

TDemonstrativoVisualizacao *TDemonstrativo::CriarTela()
{
    return new TDemonstrativoVisualizacao(ui::mainWindow());
}

TDemonstrativoCC::TDemonstrativoCC(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDemonstrativo(QStringLiteral("TDemonstrativoCC"), dono, std::move(solicitante))
{
}

demonstrativo::TDemonstrativoCalculado TDemonstrativoCC::Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes)
{
    return demonstrativo::CalcularDemonstrativoCC(conexao, opcoes);
}

TDemonstrativoVisualizacao *TDemonstrativoCC::CriarTela()
{
    return new TDemonstrativoCCVisualizacao(ui::mainWindow());
}

TDemonstrativoMensal::TDemonstrativoMensal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDemonstrativo(QStringLiteral("TDemonstrativoMensal"), dono, std::move(solicitante))
{
}

// The lines returned carry OrdMes, which the form made by CriarTela below uses as column key.
demonstrativo::TDemonstrativoCalculado TDemonstrativoMensal::Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes)
{
    return demonstrativo::CalcularDemonstrativoMensal(conexao, opcoes);
}

// The month columns are fixed when the form is created, from the year of the chosen date, which
// has passed the period check by then.
TDemonstrativoVisualizacao *TDemonstrativoMensal::CriarTela()
{
    return new TDemonstrativoMensalVisualizacao(ui::mainWindow(), Opcoes().Data.year());
}

// Fills the data form that already exists; if it is of another kind, or there is no data module,
// nothing is computed.
void TDemonstrativo::AbrirDataSets()
{
    auto *tela = qobject_cast<TDemonstrativoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !ModuloDados)
        return;
    // The options are read from the controls again here, and the computing uses the same
    // connection as the period check.
    const demonstrativo::TDemonstrativoCalculado r = Calcular(ModuloDados->EmpresaAdm, Opcoes());
    // a title without lines prints nothing: asked as every report asks
    if (r.Linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    // Not reached when the user declines an empty result, because EAbort ends the run. If the
    // answer is yes, the form is filled with no rows. Warnings don't stop the report: they are
    // joined into one message and shown after the filling.
    tela->Preencher(r);
    if (!r.Avisos.isEmpty())
        ui::warning(QString::fromUtf8("Advertência"), r.Avisos.join(u'\n'));
}

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativo(ui::mainWindow(), std::move(solicitante)));
}

TDemonstrativoPorCentroDeCusto::TDemonstrativoPorCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDemonstrativo(QStringLiteral("TDemonstrativoPorCentroDeCusto"), dono, std::move(solicitante))
{
}

// Both arguments are ignored: the result was computed by CriarTela with the options of that
// moment. Returning the same one keeps the amounts in step with the columns built from it, and
// spares a second computing. It relies on CriarTela having run first.
demonstrativo::TDemonstrativoCalculado TDemonstrativoPorCentroDeCusto::Calcular(db::Connection &, const demonstrativo::TOpcoesDoDemonstrativo &)
{
    return calculado_;
}

// Keeps the result in calculado_ for Calcular. ModuloDados is used without a test because
// CriarTelaDeVisualizacao, which calls this, has already refused to go on without it.
TDemonstrativoVisualizacao *TDemonstrativoPorCentroDeCusto::CriarTela()
{
    // the cost centres are the data form's columns: computed first
    calculado_ = demonstrativo::CalcularDemonstrativoPorCentroDeCusto(ModuloDados->EmpresaAdm, Opcoes());
    return new TDemonstrativoPorCentroDeCustoVisualizacao(ui::mainWindow(), calculado_);
}

TDemonstrativoPorCentroDeCustoMensal::TDemonstrativoPorCentroDeCustoMensal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TDemonstrativo(QStringLiteral("TDemonstrativoPorCentroDeCustoMensal"), dono, std::move(solicitante))
{
}

demonstrativo::TDemonstrativoCalculado TDemonstrativoPorCentroDeCustoMensal::Calcular(db::Connection &conexao,
                                                                                    const demonstrativo::TOpcoesDoDemonstrativo &opcoes)
{
    return demonstrativo::CalcularDemonstrativoPorCentroDeCustoMensal(conexao, opcoes);
}

// The filter comes from Opcoes, so a ticked "ignore" box or the "no filter" sentence counts as
// blank as well. The period check runs earlier, so a wrong period is reported before a lacking
// filter.
TDemonstrativoVisualizacao *TDemonstrativoPorCentroDeCustoMensal::CriarTela()
{
    // refused before the data form, as the period is
    if (Opcoes().FiltroCC.trimmed().isEmpty())
        throw EErro(QStringLiteral("Deve ser informado o filtro por centro de custo."));
    return new TDemonstrativoPorCentroDeCustoMensalVisualizacao(ui::mainWindow(), Opcoes().Data.year());
}

void AbrirDemonstrativoPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativoPorCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDemonstrativoPorCentroDeCustoMensal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativoPorCentroDeCustoMensal(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDemonstrativoCC(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativoCC(ui::mainWindow(), std::move(solicitante)));
}

void AbrirDemonstrativoMensal(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDemonstrativoMensal(ui::mainWindow(), std::move(solicitante)));
}

// Ties the module's menu items to their windows; a choice opens a new window and hands it the
// requester taken from the menu request. The two model windows defined outside these classes are
// registered here too.
void RegistrarDemonstrativos()
{
    RegistrarAcoesDoModulo(QStringLiteral("Cb"),
                           {{itm::imDemonstrativoResultados, [](const TPedidoDoMenu &p) { AbrirDemonstrativo(p.Solicitante()); }},
                            {itm::imnDemonstrativoCC, [](const TPedidoDoMenu &p) { AbrirDemonstrativoCC(p.Solicitante()); }},
                            {itm::immDemonstrativoMensal, [](const TPedidoDoMenu &p) { AbrirDemonstrativoMensal(p.Solicitante()); }},
                            {itm::imnDemonstrativoPorCentroDeCusto, [](const TPedidoDoMenu &p) { AbrirDemonstrativoPorCentroDeCusto(p.Solicitante()); }},
                            {itm::immDemonstrativoPorCentroDeCustoMensal,
                             [](const TPedidoDoMenu &p) { AbrirDemonstrativoPorCentroDeCustoMensal(p.Solicitante()); }},
                            {itm::imrEdicaoModeloAPRE, [](const TPedidoDoMenu &p) { AbrirEdicaoModeloAPRE(p.Solicitante()); }},
                            {itm::imrEmissaoAPRE, [](const TPedidoDoMenu &p) { AbrirAPRE(p.Solicitante()); }}});
    // The engine is registered along with the menu, so a single call prepares both.
    demonstrativo::RegistrarMotorDoDemonstrativo();
}
