// The build of a report and the preview and print roads of the options window.
#include "Repositorio/reports/RelatorioBase.h"
#include <QScopedValueRollback>

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/EMail.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/InformacoesDoSistema.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/core/SistemaOperacional.h"
#include "Repositorio/core/Versao.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/LayoutGerado.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Gives an empty string when there is no data module, the field is unknown or the company row is
// missing, so callers need no checks of their own. `exibicao` picks the display text, formatted as
// the field asks, over the stored value.
QString textoDoParametro(const char *campo, bool exibicao)
{
    if (!ModuloDados)
        return {};
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    // Opened on first use and left open; later calls find it active and go straight to the field.
    if (!p.isActive())
        p.open();
    const db::Field *f = p.findField(QString::fromLatin1(campo));
    if (!f || p.isEmpty())
        return {};
    return exibicao ? f->displayText() : f->asString();
}

// The first memo of the page; with `dasBandas`, also those a band holds.
report::Memo *primeiroMemo(const report::Page &pagina, bool dasBandas)
{
    // Objects placed straight on the page win over those in bands, whatever their position on
    // paper.
    for (const auto &o : pagina.objects())
        if (o->kind() == report::ObjectKind::Memo)
            return static_cast<report::Memo *>(o.get());
    if (!dasBandas)
        return nullptr;
    // Bands are searched in the order the page holds them; a page with no memo at all gives null,
    // which the caller must test.
    for (const auto &b : pagina.bands())
        for (const auto &o : b->objects())
            if (o->kind() == report::ObjectKind::Memo)
                return static_cast<report::Memo *>(o.get());
    return nullptr;
}

// A log block closed whichever way the handler ends, a stray exception included.
class BlocoDeLog {
public:
    explicit BlocoDeLog(const QString &nome) { IniciarBlocoLog(nome); }
    ~BlocoDeLog()
    {
        // A destructor that lets an exception out ends the program, and this one may already run
        // while another exception unwinds, so failures in logging are swallowed.
        try {
            FinalizarBlocoLog();
            RegistrarAmbienteNoLog(QString(), false, false);
        } catch (...) {
        }
    }
    // A copy would close the same log block a second time.
    BlocoDeLog(const BlocoDeLog &) = delete;
    BlocoDeLog &operator=(const BlocoDeLog &) = delete;
};

// Closes first so that the statement runs again with its current text. The SQL is logged before
// the opening, so a statement that fails is already in the log; `mensagem` is written only after
// success.
void abrirRegistrando(db::Dataset &q, const char *mensagem)
{
    q.close();
    RegistrarLog(q.sqlText());
    q.open();
    RegistrarLog(QString::fromLatin1(mensagem));
}

}

// Null here means that the report has no form of its own. MontarRelatorio takes it as the sign to
// use CriarTelaPadrao and, when there is no model either, to generate the layout. A subclass that
// returns a form hands over its ownership.
TVisualizacaoDeRelatorio *TRelatorioBase::CriarTelaDeVisualizacao()
{
    return nullptr;
}

// The main window is the parent, but the form is not left for it to free: each run deletes it or
// hands it on.
TVisualizacaoDeRelatorio *TRelatorioBase::CriarTelaPadrao()
{
    return new TVisualizacaoDeRelatorio(ui::mainWindow());
}

// Reads TelaDeVisualizacao without a test, so a form must exist. A report with no pages gets one,
// which keeps the index valid: with three pages UltimaPagina gives index 2, otherwise index 0.
report::Page &TRelatorioBase::paginaDoLeiaute() const
{
    report::Report &r = TelaDeVisualizacao->Relatorio;
    if (r.pageCount() == 0)
        r.addPage();
    return *r.page(Geracao.UltimaPagina ? r.pageCount() - 1 : 0);
}

// The checked way to the form: callers get a readable error in place of a null pointer when no run
// is under way.
TVisualizacaoDeRelatorio *TRelatorioBase::ObterTelaDeVisualizacao()
{
    if (!TelaDeVisualizacao)
        throw EErro(QStringLiteral("Tela de visualização do relatório não foi encontrada"));
    return TelaDeVisualizacao;
}

report::Report &TRelatorioBase::ObterRelatorio()
{
    return ObterTelaDeVisualizacao()->Relatorio;
}

// With `obrigatorio` false a missing object gives null, but an object found with another class
// still throws. An empty `classe` skips the type check.
report::ReportObject *TRelatorioBase::ObterObjetoDoRelatorio(const QString &nome, const QString &classe,
                                                            bool obrigatorio)
{
    report::ReportObject *o = ObterRelatorio().findObject(nome);
    if (o && !classe.isEmpty() && o->typeName() != classe)
        throw EErro(QStringLiteral("Componente \"%1\" não é da classe \"%2\"").arg(nome, classe));
    if (!o && obrigatorio)
        throw EErro(QStringLiteral("Componente \"%1\" não foi encontrado").arg(nome));
    return o;
}

// Null can come back only when `obrigatorio` is false.
report::Band *TRelatorioBase::ObterBandaDoRelatorio(const QString &nome, bool obrigatorio)
{
    report::Band *b = ObterRelatorio().findBand(nome);
    if (!b && obrigatorio)
        throw EErro(QStringLiteral("Componente \"%1\" não foi encontrado").arg(nome));
    return b;
}

// A missing form and a form without a main query end in the same error, so the reference returned
// can be used without a test.
db::Dataset &TRelatorioBase::ObterQueryPrincipal()
{
    db::Dataset *q = TelaDeVisualizacao ? TelaDeVisualizacao->QueryPrincipal() : nullptr;
    if (!q)
        throw EErro(QStringLiteral("Query principal do relatório não foi encontrada"));
    return *q;
}

void TRelatorioBase::EncerrarTelaDeVisualizacao()
{
    // The member is cleared before close(), so whatever the closing sets off finds no form here
    // instead of one about to be deleted. Calling this with no form does nothing.
    if (TelaDeVisualizacao) {
        TVisualizacaoDeRelatorio *tela = TelaDeVisualizacao;
        TelaDeVisualizacao = nullptr;
        tela->close();
        delete tela;
    }
}

void TRelatorioBase::AbrirDataSets()
{
    // The queries are tied to the dictionary before the first one opens. ObterTelaDeVisualizacao
    // throws if there is no form.
    ObterTelaDeVisualizacao()->LigarConsultasAoDicionario();
    for (db::Dataset *d : ObterTelaDeVisualizacao()->DataSets()) {
        // Logged before open(), so that the last SQL in the log is the one that failed.
        RegistrarLog(d->sqlText());
        d->open();
        RegistrarLog(QStringLiteral("DataSet aberto"));
    }
}

void TRelatorioBase::FecharDataSets()
{
    for (db::Dataset *d : ObterTelaDeVisualizacao()->DataSets())
        d->close();
}

// Gives the form this window's command, but only when the form's main query is its own Campos; a
// form that names another query keeps its own SQL. It is run once for each new form, so the label
// hook is chained once per form.
void TRelatorioBase::MontarTabelas()
{
    if (!TelaDeVisualizacao)
        throw EErro(QStringLiteral("MontarTabelas não pôde ser executado porque a tela de visualização não foi encontrada"));
    if (TelaDeVisualizacao->QueryPrincipal() == &TelaDeVisualizacao->Campos) {
        db::Dataset &c = TelaDeVisualizacao->Campos;
        // Closed before its connection and SQL are replaced.
        c.close();
        c.setConnection(Campos.connection());
        c.setSql(Campos.sql());
        // The labels are put on after each opening of the form's query, through the hook, and not
        // now, while the query is closed. The lambda holds `this`, so the options window must
        // outlive the openings of that query.
        if (!RotulosDosCampos.isEmpty())
            c.afterOpen.chain([this](db::Dataset &d) { AplicarRotulos(d); });
        // Comes after setSql, as the parameters belong to the new command.
        FixarParametros(c, ParametrosDoComando);
    }
}

// MontarRelatorio calls this for each page when Geracao.AbaImpressora is off. The printer belongs
// to the whole report, so setting it again for the next page changes nothing.
void TRelatorioBase::ConfigurarPagina(report::Page &pagina)
{
    aplicarImpressora(ObterRelatorio());
    aplicarPapel(pagina);
}

void TRelatorioBase::aplicarImpressora(report::Report &relatorio)
{
    relatorio.setPrintToDefault(false);
    relatorio.setPrinterName(cbxImpressora->currentText());
}

void TRelatorioBase::aplicarPapel(report::Page &pagina)
{
    // The box works in reverse: ticked, the page ignores its margins.
    pagina.setUseMargins(!cbxAjAreaPapel->isChecked());
    // A combo entry that carries no code falls back to A4.
    const int codigo = pplTamanho->currentData().isValid() ? pplTamanho->currentData().toInt() : report::paper::A4;
    const bool personalizado = codigo == report::paper::Custom;
    // Margins are typed in millimetres and become report units, rounded to whole ones.
    auto mm = [](int v) { return ArredondarCasas(v * report::kUnitsPerMm, 0); };
    pagina.setMargins(QMarginsF(mm(mrgEsquerda->value()), mm(mrgSuperior->value()), mm(mrgDireita->value()),
                                mm(mrgInferior->value())));
    // Width and height count only for custom paper, where a typed 210 is passed as 2100; for a
    // known paper code both go as 0.
    pagina.setPaper(codigo, personalizado ? pplLargura->value() * 10 : 0, personalizado ? pplAltura->value() * 10 : 0,
                    oriPaisagem->isChecked() ? report::Orientation::Landscape : report::Orientation::Portrait);
}

void TRelatorioBase::DesabilitarDataSets()
{
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    // Starts from what the report already hides, because setHiddenDatasets receives the full list
    // and the earlier names must stay in it.
    QStringList ocultos = tela->Relatorio.hiddenDatasets();
    // The form's Campos stays visible when it is the main query, since the report then takes its
    // rows from it.
    if (tela->QueryPrincipal() != &tela->Campos)
        ocultos << QStringLiteral("Campos");
    ocultos << objectName() + QStringLiteral(".Campos") << objectName() + QStringLiteral(".qryRelatorios");
    tela->Relatorio.setHiddenDatasets(ocultos);
}

// Gathers what the title needs from the Elementos tab and leaves the drawing to Layout, which must
// already exist. Nothing is done when that tab is hidden or the report has no pages.
void TRelatorioBase::MontarTitulo()
{
    if (!pgcInfo->isTabVisible(pgcInfo->indexOf(pgnElementos)))
        return;
    report::Report &r = ObterRelatorio();
    if (r.pageCount() == 0)
        return;
    report::Page &pagina = paginaDoLeiaute();
    TElementosDoTitulo e;
    // The boxes don't all point the same way: a tick leaves out the company, identification, date,
    // time, options or page number, but a tick on the CNPJ box adds it.
    e.SemEmpresa = cbxEmpresa->isChecked();
    e.ComCNPJ = cbxCNPJ->isChecked();
    e.SemIdentificacao = cbxIdentificacao->isChecked();
    e.SemData = cbxData->isChecked();
    e.SemHora = cbxHora->isChecked();
    e.SemOpcoes = cbxOpcoes->isChecked();
    e.SemPagina = cbxPagina->isChecked();
    e.PaginaNoCabecalho = rbtCabecalho->isChecked();
    e.Repetir = cbxRepetir->isChecked();
    // A page that already has a band of the kind wanted keeps it, so no second heading is built.
    // The report's title is not set in that case either, as setTitle comes further down.
    if (pagina.firstBandOfType(e.Repetir ? report::BandType::PageHeader : report::BandType::ReportTitle))
        return;
    e.Empresa = textoDoParametro("RAZAO_SOC", false);
    e.CNPJ = textoDoParametro("CGC", true);
    // The server's clock is preferred, with the local one used when there is no data module. It is
    // read once, so the identification, date and time printed agree with one another.
    const QDateTime agora = ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
    e.Identificacao = QStringLiteral("QVR-") + ObterNomeInterno() + u' ' + ObterVersaoArquivo() + QStringLiteral(" r")
                      + ObterIdDaRevisaoDasFontes() + u'-'
                      + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + u'-' + objectName();
    const QString titulo = edtTitulo->toPlainText();
    // Only the first line names the report: "Vendas\nJaneiro" gives the title "Vendas", while the
    // heading on the page gets both lines.
    r.setTitle(titulo.section(u'\n', 0, 0));
    e.Titulo = titulo;
    e.Data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    e.Hora = agora.time().toString(QStringLiteral("hh:mm:ss"));
    for (const QString &t : {DescricaoDasOpcoes(), DescricaoDaOrdem(), ObterDescricaoDoFiltro()})
        if (!t.isEmpty())
            e.Opcoes << t;
    Layout->MontarTitulo(pagina, e);
}

QList<TColunaDoLayout> TRelatorioBase::colunasDoLayout(db::Dataset &query, bool somatorio)
{
    QList<TColunaDoLayout> colunas;
    auto coluna = [&](const db::Field &f) {
        const QString rotulo = f.displayLabel();
        // Masks are looked up by label, or by field name for a field without a label.
        const QString mascara = Mascaras.value(rotulo.isEmpty() ? f.fieldName() : rotulo);
        colunas << TColunaDoLayout::DoCampo(f, mascara, !TodosOsCampos && CampoSomado(rotulo));
    };
    if (TodosOsCampos && !somatorio) {
        for (int i = 0; i < query.fieldCount(); ++i)
            if (query.field(i).visible())
                coluna(query.field(i));
        return colunas;
    }
    for (int i = 0; i < lbxSim->count(); ++i) {
        const db::Field *f = ObterCampoPorRotulo(query, lbxSim->item(i)->text());
        // A label that matches no field of the query, or matches a hidden one, is dropped without
        // an error.
        if (f && f->visible())
            coluna(*f);
    }
    return colunas;
}

// Fills MaiorValor with the widest text each numeric column will have to show, so that the layout
// can size it. This reads every row, and a column present in both lists is measured once. With no
// numeric column or a closed query, both lists are left as they came.
void TRelatorioBase::medirNumeros(db::Dataset &query, QList<TColunaDoLayout> &colunas,
                                 QList<TColunaDoLayout> &somatorio)
{
    // The widest text of every numeric column over the rows, and of its total.
    struct Medida {
        // Starts below zero so that the first text measured is taken, even one of no width.
        double largura = -1;
        QString texto;
        double soma = 0;
    };
    QMap<QString, Medida> medidas;
    // Points into the callers' lists, which must not grow or shrink while these pointers are in
    // use.
    QList<const TColunaDoLayout *> numericas;
    for (const QList<TColunaDoLayout> *lista : {&colunas, &somatorio})
        for (const TColunaDoLayout &c : *lista)
            if (c.Numerico() && !medidas.contains(c.Campo)) {
                medidas.insert(c.Campo, {});
                numericas << &c;
            }
    if (numericas.isEmpty() || !query.isActive())
        return;
    auto medir = [this](Medida &m, const QString &texto) {
        // Measured as drawn, not by number of characters, as letters and digits can differ in
        // width. On a tie the earlier text stays.
        const double largura = Layout->CanvasDeMedida.LarguraDoTexto(texto);
        if (largura > m.largura) {
            m.largura = largura;
            m.texto = texto;
        }
    };
    // Every row passes here: each column's field, measure and format are found once.
    struct Numerica {
        const db::Field *campo;
        Medida *medida;
        report::DisplayFormat formato;
    };
    std::vector<Numerica> porLinha;
    // Each key is already in the map before its address is taken and none is added later, so the
    // pointers hold for the whole loop. A column whose field the query lacks is left out.
    for (const TColunaDoLayout *c : numericas)
        if (const db::Field *f = query.findField(c->Campo))
            porLinha.push_back({f, &medidas[c->Campo], FormatoDoNumero(*c)});
    for (query.first(); !query.eof(); query.next())
        for (const Numerica &n : porLinha) {
            // read once: each reading decodes the row's value again
            const QVariant valor = n.campo->value();
            // A null adds nothing to the sum and shows no text to measure.
            if (valor.isNull())
                continue;
            n.medida->soma += valor.typeId() == QMetaType::Double ? valor.toDouble() : n.campo->asFloat();
            medir(*n.medida, report::formatValue(valor, n.formato));
        }
    // Goes back to the first row after the full pass, so the next reader doesn't start at the end.
    query.first();
    for (QList<TColunaDoLayout> *lista : {&colunas, &somatorio})
        for (TColunaDoLayout &c : *lista)
            if (c.Numerico()) {
                // Works on a copy, as the same field may stand in both lists and each column
                // formats the total in its own way. With rows of 600 and 500 in a plain format,
                // the rows give "600", but a summed column must also fit "1100", so that becomes
                // MaiorValor.
                Medida m = medidas.value(c.Campo);
                for (const TColunaDoLayout &s : somatorio)
                    if (s.Campo == c.Campo && s.Somar)
                        medir(m, TextoDoNumero(c, m.soma));
                c.MaiorValor = m.texto;
            }
}

// The fields and rows must be at hand to choose and measure columns, so a closed query is opened
// here and closed again at the end. One that was already open stays open.
void TRelatorioBase::gerarLayout()
{
    db::Dataset &q = ObterQueryPrincipal();
    const bool fechada = !q.isActive();
    if (fechada)
        abrirRegistrando(q, "ptrQueryPrincipal aberto");
    QList<TColunaDoLayout> colunas = colunasDoLayout(q, false), somatorio = colunasDoLayout(q, true);
    medirNumeros(q, colunas, somatorio);
    Layout->GerarLayout(paginaDoLeiaute(), colunas, somatorio);
    if (fechada)
        q.close();
}

// Adapts pages that were drawn beforehand to the margin and font chosen in the window. Layout must
// be built first, as the left margin is read from it.
void TRelatorioBase::ajustarPaginas(report::Report &r, const QFont &fonte, bool comFonte, bool comMargens)
{
    for (const auto &p : r.pages()) {
        if (comMargens) {
            double deslocamento = 0;
            for (const auto &o : p->objects())
                if (o->kind() == report::ObjectKind::Memo && o->left() < Layout->MargemEsquerda)
                    deslocamento = Layout->MargemEsquerda - o->left();
            // Everything on the page moves by the same distance, which keeps the spacing between
            // objects. With a margin of 40 and one memo at 25, the shift is 15 and an object at
            // 100 goes to 115. With no memo left of the margin the shift is 0.
            for (const auto &o : p->objects())
                o->setBounds(o->bounds().translated(deslocamento, 0));
        }
        if (comFonte)
            for (const auto &o : p->objects())
                if (o->kind() == report::ObjectKind::Memo) {
                    auto *m = static_cast<report::Memo *>(o.get());
                    // The chosen font gives family and size; bold, italic, underline and strikeout
                    // stay as each memo had them.
                    QFont f = fonte;
                    f.setBold(m->font().bold());
                    f.setItalic(m->font().italic());
                    f.setUnderline(m->font().underline());
                    f.setStrikeOut(m->font().strikeOut());
                    m->setFont(f);
                }
    }
}

// Opens the main query and asks what to do when it comes back empty. It skips the opening when the
// command is blank, when the query's tag is -1, or when `projeto` is set and
// Geracao.ProjetoAbreConsulta is not.
void TRelatorioBase::abrirPrincipal(bool projeto)
{
    db::Dataset &principal = ObterQueryPrincipal();
    if ((projeto && !Geracao.ProjetoAbreConsulta) || principal.sqlText().trimmed().isEmpty() || principal.tag() == -1)
        return;
    // Closed first so that the filter, order and parameters just applied take effect on opening.
    principal.close();
    // Set between close() and open(), since it changes how the rows will be fetched. Only a
    // generated layout is read this way at this point.
    if (paraFrente_ && TelaGenerica && TelaDeVisualizacao)
        TelaDeVisualizacao->LerParaFrente();
    RegistrarLog(principal.sqlText());
    principal.open();
    RegistrarLog(QStringLiteral("ptrQueryPrincipal aberto"));
    // "No" is the preselected answer. It frees the form and throws EAbort, which the button
    // handlers treat as a quiet end and not as an error to show.
    if (principal.isEmpty()
        && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao)
               == rpNao) {
        delete TelaDeVisualizacao;
        TelaDeVisualizacao = nullptr;
        throw EAbort();
    }
}

// Builds a new form for one run, from the chosen model, the caller's model or no model, then
// applies options and opens the main query. `modo` is stored on the form; the callers here pass 0
// to print, 1 to export and 2 to preview. With `ignorarModelo` the title, filter, order and
// parameters are left out. On success TelaDeVisualizacao holds the form.
void TRelatorioBase::MontarRelatorio(bool ignorarModelo, int modo)
{
    delete TelaDeVisualizacao;
    TelaDeVisualizacao = nullptr;
    // isHidden() tells whether the control itself was hidden; isVisible() would also be false for
    // one on a tab that isn't in front.
    bool comFonte = !btnFonte->isHidden();
    bool comMargens = !MarginsGB->isHidden();
    bool comPapel = !PaperSizeGB->isHidden() && !oriTipo->isHidden();
    bool comImpressora = !cbxImpressora->isHidden();
    // The switches of the Impressora tab count only where it is a tab.
    if (!pgcInfo->isTabVisible(pgcInfo->indexOf(pgnImpressora)))
        comFonte = comMargens = comPapel = comImpressora = false;
    // A model picked in the window outranks the caller's, which is not even asked for in that
    // case.
    const bool escolhido = usandoModelo() && !ignorarModelo;
    const QByteArray *doChamador = escolhido ? nullptr : ModeloDoChamador();
    const bool modelo = escolhido || doChamador;
    // Reads TelaDeVisualizacao when called, so each branch must set the form before it runs this.
    auto aoCriar = [this] {
        QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
        ExecutarEventoDeScript(EventoAoCriarRelatorio, &argumentos, true);
    };
    TelaGenerica = false;
    if (escolhido) {
        const QString nome = edtModelo->currentText();
        const QByteArray bytes = Modelos.Modelo(nome);
        // Text layouts are refused before any form is created; btnImprimirClick sends them to
        // imprimirFTO without coming here when PermiteFTO is set.
        if (Modelos.Tipo(nome) == TipoModeloFTO)
            throw EErro(QStringLiteral("O modelo '%1' é um leiaute de texto (FTO), que este relatório não imprime")
                            .arg(nome));
        TelaDeVisualizacao = CriarTelaDeVisualizacao();
        if (!TelaDeVisualizacao)
            TelaDeVisualizacao = CriarTelaPadrao();
        // Here the script event already sees the execution mode; in the other two branches the
        // mode is set after the event.
        TelaDeVisualizacao->ModoDeExecucao = modo;
        aoCriar();
        CarregarModeloNoRelatorio(bytes, TelaDeVisualizacao->Relatorio);
        TelaDeVisualizacao->Relatorio.setFileName(nome);
        MontarTabelas();
    } else if (doChamador) {
        // The caller's model: a plain data form hears "AoCriarRelatorio" before the model is
        // loaded into it.
        TelaDeVisualizacao = CriarTelaDeVisualizacao();
        // Decided before the fallback fills the pointer. A form of the report's own keeps its
        // design, and the caller's model is loaded only into the standard form.
        const bool propria = TelaDeVisualizacao;
        if (!propria)
            TelaDeVisualizacao = CriarTelaPadrao();
        aoCriar();
        if (!propria)
            CarregarModeloNoRelatorio(*doChamador, TelaDeVisualizacao->Relatorio);
        TelaDeVisualizacao->ModoDeExecucao = modo;
        MontarTabelas();
    } else {
        TelaDeVisualizacao = CriarTelaDeVisualizacao();
        if (!TelaDeVisualizacao) {
            // Neither a form nor a model: the report gets exactly one blank page, and gerarLayout
            // fills it once the query is open. There is nothing on it yet for ajustarPaginas to
            // move or change, so both switches go off.
            TelaGenerica = true;
            TelaDeVisualizacao = CriarTelaPadrao();
            TelaDeVisualizacao->Relatorio.clearPages();
            TelaDeVisualizacao->Relatorio.addPage();
            comFonte = comMargens = false;
        }
        aoCriar();
        MontarTabelas();
        TelaDeVisualizacao->ModoDeExecucao = modo;
        report::Report &r = TelaDeVisualizacao->Relatorio;
        // With the printer tab in use, only the groups shown there are applied; otherwise
        // ConfigurarPagina sets printer and paper in full. Both ways are limited to runs without a
        // model, so a model keeps its own settings.
        if (Geracao.AbaImpressora) {
            for (const auto &p : r.pages()) {
                if (comImpressora)
                    aplicarImpressora(r);
                if (comPapel)
                    aplicarPapel(*p);
            }
        } else {
            for (const auto &p : r.pages())
                ConfigurarPagina(*p);
        }
    }
    // A model keeps the fonts and positions it was designed with.
    if (modelo)
        comFonte = comMargens = false;
    DesabilitarDataSets();
    LerCampos();

    report::Report &r = TelaDeVisualizacao->Relatorio;
    // The variables are set at one of two points, with different names: here from the window's
    // title and tooltip, further down from its object name and title.
    if (Geracao.TituloAposLeiaute)
        DefinirVariaveisDoRelatorio(r, ParametrosDoRelatorio(), DescricaoDaOrdem(), ObterDescricaoDoFiltro(), DescricaoDasOpcoes(),
                                    windowTitle(), toolTip());
    const report::Page &pagina = paginaDoLeiaute();
    QFont fonte = Fonte;
    // The title built over a model takes the font of the model's first memo, so the two match;
    // without a memo the window's font is used.
    if (modelo)
        if (const report::Memo *m = primeiroMemo(pagina, !Geracao.UltimaPagina))
            fonte = m->font();
    // Made anew for each run, and before ajustarPaginas, MontarTitulo and gerarLayout, which all
    // read it.
    Layout = std::make_unique<TMontadorDeLayout>(pagina, fonte, pplFonteLargura->value(), pplFonteAltura->value(),
                                                 pplSepInfoCab->value(), edtEspColuna->value());
    Layout->Dados = Geracao.DadosDoLeiaute;
    Layout->NomesValidos = Geracao.UltimaPagina;
    // Also runs for a caller's model: only a model chosen in the window skips it.
    if (!escolhido)
        AoMontarSemModelo();
    if (comFonte || comMargens)
        ajustarPaginas(r, fonte, comFonte, comMargens);
    if (!ignorarModelo) {
        // The order counts: queries are closed before the filter, order and parameters change
        // them, and abrirPrincipal opens the main one only after all of these are in place.
        FecharDataSets();
        PrepararTelaDeVisualizacao();
        AplicarFiltroNaQueryPrincipal();
        AplicarOrdem();
        PassarParametros();
        if (!Geracao.TituloAposLeiaute) {
            MontarTitulo();
            DefinirVariaveisDoRelatorio(r, ParametrosDoRelatorio(), DescricaoDaOrdem(), ObterDescricaoDoFiltro(), DescricaoDasOpcoes(),
                                        objectName(), windowTitle());
        }
    }
    abrirPrincipal(ignorarModelo);
    // Must follow abrirPrincipal, as the columns come from the open query's fields and rows.
    if (TelaGenerica)
        gerarLayout();
    if (!ignorarModelo && Geracao.TituloAposLeiaute) {
        // The title goes above the layout already built, which moves down to make room.
        Layout->VoltarAoTopo();
        MontarTitulo();
    }
}

// Runs the whole path to a prepared preview and hands the form to the caller, who then owns it.
// Any failure, EAbort included, is passed on to the caller.
TVisualizacaoDeRelatorio *TRelatorioBase::Visualizar()
{
    try {
        // The preview shows the pages laid out, held or spooled, never the rows: a generated
        // layout's statements are read forward as a print's are.
        const QScopedValueRollback paraFrente(paraFrente_, true);
        MontarRelatorio(false, 2);
        QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
        // Scripts hear this after the assembly but before AbrirDataSets, so they can still alter
        // the queries.
        ExecutarEventoDeScript(EventoAoMontarRelatorio, &argumentos, true);
        if (TelaGenerica)
            TelaDeVisualizacao->LerParaFrente();
        AbrirDataSets();
        // False means that the preparation was stopped, which ends the run like a cancellation.
        if (!TelaDeVisualizacao->Preparar())
            throw EAbort();
        TelaDeVisualizacao->MostrarPreparado();
    } catch (...) {
        // A run that ends early leaves no data form behind.
        delete TelaDeVisualizacao;
        TelaDeVisualizacao = nullptr;
        throw;
    }
    TVisualizacaoDeRelatorio *tela = TelaDeVisualizacao;
    // Cleared on the way out, so that the next run, which begins by deleting TelaDeVisualizacao,
    // doesn't destroy a preview still on screen.
    TelaDeVisualizacao = nullptr;
    return tela;
}

void TRelatorioBase::btnVisualizarClick()
{
    TAmpulheta ampulheta;
    BlocoDeLog bloco(QStringLiteral("Visualização solicitada: ") + objectName());
    try {
        // The pointer turns null if the form deletes itself on closing, and then the delete after
        // the modal run does nothing.
        QPointer<TVisualizacaoDeRelatorio> tela(Visualizar());
        if (ui::isShownModally(this)) {
            // From a modal window only a modal preview can take the keyboard.
            ui::runModal(tela);
            delete tela.data();
        } else {
            MostrarForm(tela);
        }
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

// Goes through `ordem` and returns the first type whose button is checked and not hidden. The last
// entry is the fallback and needs no button: with {PDF, RTF, Texto} and neither of the first two
// checked, the answer is Texto. An empty list gives PDF.
TTipoExportacao TRelatorioBase::TipoNaOrdem(const QList<TTipoExportacao> &ordem) const
{
    const std::pair<QRadioButton *, TTipoExportacao> botoes[] = {
        {rbtTexto, TTipoExportacao::Texto}, {rbtHTML, TTipoExportacao::HTML},         {rbtRTF, TTipoExportacao::RTF},
        {rbtExcel, Geracao.TipoDoExcel},   {rbtExcelXML, TTipoExportacao::ExcelXML}, {rbtJPEG, TTipoExportacao::JPEG},
        {rbtPDF, TTipoExportacao::PDF}};
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        for (const auto &[r, t] : botoes)
            if (t == ordem[i] && r->isChecked() && !r->isHidden())
                return t;
    return ordem.isEmpty() ? TTipoExportacao::PDF : ordem.last();
}

TTipoExportacao TRelatorioBase::TipoMarcado() const
{
    return TipoNaOrdem(Geracao.OrdemDoArquivo);
}

void TRelatorioBase::edtExportacaoDialogo()
{
    const TTipoExportacao tipo = TipoMarcado();
    QString inicial = edtExportacao->text().trimmed();
    // With no file typed, the dialog starts from a name derived from the window's title.
    if (inicial.isEmpty())
        inicial = ChaveDoTitulo(windowTitle()).trimmed();
    const auto escolha =
        EscolherArquivoDeExportacao(this, QStringLiteral("Nome do arquivo a ser gerado"), inicial, {tipo}, tipo);
    if (!escolha)
        return;
    // Remembered so that btnImprimirClick doesn't ask again about overwriting the path just
    // picked; typing another path brings the question back.
    ArquivoConfirmado = escolha->Arquivo;
    edtExportacao->setText(escolha->Arquivo);
}

// Serves both printing and exporting, by cbxExportar. The window closes at the end only if
// `doBotao` is set and nothing cleared `fechar` on the way.
void TRelatorioBase::btnImprimirClick(bool doBotao)
{
    const bool exportando = cbxExportar->isChecked();
    // A file typed or kept from before is not written over without a word.
    const QString destino = CaminhoDeExportacao(edtExportacao->text());
    if (exportando && Geracao.ExportaPeloNome && !cbxEmail->isChecked() && destino != ArquivoConfirmado
        && !ConfirmarSobrescrita(destino))
        return;
    TAmpulheta ampulheta;
    bool fechar = doBotao;
    {
        // The inner scope ends before close(), so the log block is finished while the window and
        // its name still exist.
        BlocoDeLog bloco(QStringLiteral("Impressão solicitada: ") + objectName());
        bool textual = false;
        try {
            // Text models take a road of their own, with no data form. An unknown name is an error
            // here, before its type is asked for.
            if (PermiteFTO && usandoModelo()) {
                const QString nome = edtModelo->currentText();
                if (!Modelos.Localizar(nome))
                    throw EErro(QStringLiteral("Modelo '%1' não foi encontrado").arg(nome));
                if (Modelos.Tipo(nome) == TipoModeloFTO) {
                    imprimirFTO(nome);
                    textual = true;
                    // The screen's pages stand beside the options, which stay for another run.
                    fechar = fechar && DestinoFTO != 2;
                }
            }
            if (!textual) {
                // pages that only go to the printer or a file written as they are made need
                // no more than a window of the rows at a time
                TTipoExportacao tipoEmFluxo;
                // Must be known before MontarRelatorio, which opens the main query and needs to
                // know how rows will be read. Printing counts as streamed, and mail never does, as
                // its attachment is made from the prepared pages. By name, an extension that isn't
                // recognised gives false, and `tipoEmFluxo` is read only after it was recognised.
                const bool emFluxoPrevisto =
                    !exportando
                    || (!cbxEmail->isChecked()
                        && (Geracao.ExportaPeloNome ? TipoPelaExtensao(destino, tipoEmFluxo) && ExportaEmFluxo(tipoEmFluxo)
                                                    : ExportaEmFluxo(TipoNaOrdem(Geracao.OrdemDaExportacao))));
                // Restores the old value when this block ends, also through an exception, so the
                // choice doesn't leak into the next run.
                const QScopedValueRollback paraFrente(paraFrente_, emFluxoPrevisto);
                MontarRelatorio(false, exportando ? 1 : 0);
                QVariantList argumentos{QVariant::fromValue<QObject *>(TelaDeVisualizacao)};
                ExecutarEventoDeScript(EventoAoMontarRelatorio, &argumentos, true);
                if (paraFrente_ && TelaGenerica)
                    TelaDeVisualizacao->LerParaFrente();
                AbrirDataSets();
                // Only a real print gets this call, and AposImprimir later tells the report how it
                // went.
                if (!exportando)
                    AntesDeImprimir();
                // Errors from here on are shown on the spot, so that AposImprimir(false) can still
                // answer the AntesDeImprimir above. `fechar` is left as it was.
                try {
                    // A PDF or text file is written as the pages are made: the file typed on the
                    // tab, or the one its type asks for, asked before the layout.
                    std::optional<TArquivoDeExportacao> emFluxo;
                    // Keeps a cancelled dialog apart from a type that can't be streamed: both
                    // leave `emFluxo` empty, but the second must go on to exportar().
                    bool cancelado = false;
                    if (exportando && !cbxEmail->isChecked()) {
                        TTipoExportacao tipo;
                        if (Geracao.ExportaPeloNome) {
                            if (TipoPelaExtensao(destino, tipo) && ExportaEmFluxo(tipo))
                                emFluxo = TArquivoDeExportacao{destino, tipo};
                        } else if (tipo = TipoNaOrdem(Geracao.OrdemDaExportacao); ExportaEmFluxo(tipo)) {
                            emFluxo = EscolherArquivoDeExportacao(this, QStringLiteral("Nome do arquivo a ser gerado"),
                                                                  ChaveDoTitulo(windowTitle()).trimmed(), {tipo}, tipo);
                            cancelado = !emFluxo;
                        }
                    }
                    TVisualizacaoDeRelatorio *tela = TelaDeVisualizacao;
                    // Makes the pages straight into the sink it receives, so the full set is never
                    // held as Preparado() would hold it.
                    const auto preparar = [tela](report::PageSink &s) { return tela->PrepararPara(s); };
                    if (cancelado) {
                        // a cancelled dialog writes nothing
                    } else if (emFluxo && ExportaEmFluxo(emFluxo->Tipo)) {
                        ExportarRelatorioEmFluxo(preparar, tela->Relatorio.title(), emFluxo->Arquivo, emFluxo->Tipo,
                                                 tela->PdfA);
                    } else if (emFluxo) {
                        // The type that came back from the dialog can differ from the one offered;
                        // if it can't be streamed, the pages are prepared in full first.
                        if (tela->Preparar())
                            ExportarRelatorio(tela->Preparado(), emFluxo->Arquivo, emFluxo->Tipo, tela->PdfA);
                    } else if (!exportando) {
                        // The pages go to the printer as they are made. A cancelled dialog, or
                        // a run a hook stopped, printed nothing: the report hears so.
                        AposImprimir(ImprimirRelatorioEmFluxo(preparar, tela->Relatorio.title(),
                                                              cbxImpressora->currentText(), ImprimirComDialogo));
                    } else if (tela->Preparar()) {
                        // Both ways read Preparado(), so they are reached only after Preparar()
                        // returned true.
                        if (cbxEmail->isChecked())
                            EnviarRelatorioPorEmail(windowTitle());
                        else
                            exportar();
                    }
                } catch (const std::exception &e) {
                    MostrarExcecaoPadrao(e);
                    if (!exportando)
                        AposImprimir(false);
                }
            }
        } catch (const EAbort &) {
            // A cancelled run shows no message and leaves the options open for another try.
            fechar = false;
        } catch (const std::exception &e) {
            fechar = false;
            MostrarExcecaoPadrao(e);
        }
        // The data form lives for one run, however it ended.
        EncerrarTelaDeVisualizacao();
    }
    if (fechar)
        close();
}

// Needs pages already prepared. With ExportaPeloNome the extension typed decides the format and no
// dialog appears.
void TRelatorioBase::exportar()
{
    const report::PreparedReport &preparado = TelaDeVisualizacao->Preparado();
    if (Geracao.ExportaPeloNome) {
        ExportarPelaExtensao(preparado, CaminhoDeExportacao(edtExportacao->text()), TelaDeVisualizacao->PdfA);
        return;
    }
    // The type asks for its file, as an export filter does; a cancelled dialog writes nothing.
    const TTipoExportacao tipo = TipoNaOrdem(Geracao.OrdemDaExportacao);
    const auto escolha = EscolherArquivoDeExportacao(this, QStringLiteral("Nome do arquivo a ser gerado"),
                                                     ChaveDoTitulo(windowTitle()).trimmed(), {tipo}, tipo);
    if (escolha)
        ExportarRelatorio(preparado, escolha->Arquivo, escolha->Tipo, TelaDeVisualizacao->PdfA);
}

void TRelatorioBase::EnviarRelatorioPorEmail(const QString &titulo)
{
    // Attachments have their own order of preference, apart from that of files saved to disk.
    const TTipoExportacao tipo = TipoNaOrdem(Geracao.OrdemDoAnexo);
    // A picture keeps the ".jpg" of mail attachments.
    const QString extensao = tipo == TTipoExportacao::JPEG ? QStringLiteral("jpg") : ExtensaoPadrao(tipo);
    // Only the program's own folder, which no other user can read or plant a file in.
    if (ObterPastaTempQVR().isEmpty())
        throw EErro(QStringLiteral("A pasta temporária do programa não pôde ser criada"));
    const QString arquivo = CriarArquivoTemporario(titulo, extensao);
    // Deletes the temporary file on every way out, a failed export included. The mail must
    // therefore be done with the file by the time EnviarPorEmail returns.
    struct Remover {
        QString arquivo;
        ~Remover() { QFile::remove(arquivo); }
    } remover{arquivo};
    ExportarAnexo(arquivo, tipo);
    QStringList texto;
    // The mail's body has one line for each description that isn't empty.
    for (const QString &t : {DescricaoDasOpcoes(), DescricaoDaOrdem(), ObterDescricaoDoFiltro()})
        if (!t.isEmpty())
            texto << t;
    // Recipients are left blank. The subject is the window's title, while `titulo` only goes into
    // the file's name.
    EnviarPorEmail({}, {}, windowTitle(), texto.join(u'\n'), arquivo, 0);
}

void TRelatorioBase::ExportarAnexo(const QString &arquivo, TTipoExportacao tipo)
{
    ExportarRelatorio(ObterTelaDeVisualizacao()->Preparado(), arquivo, tipo, ObterTelaDeVisualizacao()->PdfA);
}

void TRelatorioBase::EnviarPorEmail(const QString &para, const QString &copia, const QString &assunto,
                                   const QString &texto, const QString &anexo, int opcao)
{
    // Any `opcao` other than 0 counts as true.
    EnviarEMail(para, copia, assunto, texto, anexo, opcao != 0);
}

// Publishes the run's data as report variables in three categories, whose names start with a space
// that is part of the key.
void DefinirVariaveisDoRelatorio(report::Report &relatorio, const QStringList &parametros, const QString &ordem,
                                 const QString &filtro, const QString &opcoes, const QString &nome,
                                 const QString &descricao)
{
    // Values as they stand: a quote in a filter or a name can't turn into an expression.
    report::Variables &v = relatorio.variables();
    const QString identificacao = QStringLiteral(" Identificação");
    v.setValue(QStringLiteral("Nome"), nome, identificacao);
    v.setValue(QStringLiteral("Descrição"), descricao, identificacao);
    for (const QString &par : parametros) {
        // Splits at the first equals sign: "Faixa=a=b" gives the variable Faixa with the value
        // "a=b". Entries without a sign, or with nothing before it, are skipped.
        const int igual = par.indexOf(u'=');
        if (igual > 0)
            v.setValue(par.left(igual), par.mid(igual + 1), QStringLiteral(" Parâmetros"));
    }
    const QString categoria = QStringLiteral(" Opções");
    v.setValue(QStringLiteral("Ordem"), ordem, categoria);
    v.setValue(QStringLiteral("Filtro"), filtro, categoria);
    v.setValue(QStringLiteral("Outras"), opcoes, categoria);
}
