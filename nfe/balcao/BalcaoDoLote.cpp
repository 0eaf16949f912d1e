/*
 * Runs the life of a desk's list: the branch and period typed become parameters, the filter text a
 * condition and the order column a clause, and the desk's SqlDaLista joins them into the statement
 * that qryPesquisa opens. Steps go through ExecutarPasso, which rereads the list and returns to
 * the same row. Pesquisar, Reatualizar and the scroll handler share the reabrindo_ flag, so that a
 * reread does not count as the operator moving. A desk builds its widgets first, then ties them
 * with LigarListaEMemorias, and calls DesligarLista from its destructor.
 */
#include "nfe/balcao/BalcaoDoLote.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "nfe/servico/CertificadoNFe.h"
#include "nfe/servico/EnvioDaNota.h"
#include "nfe/servico/ServicoNFe.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/GridLayout.h"
#include "platform/settings/Storage.h"

#include <algorithm>

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextEdit>

namespace nfe {

namespace {

// Line breaks of the stored options.
const QString kSeparadorDeLinhas = QStringLiteral("__qdl__");

}

// The period is half open, so the statement must compare with >= :Dataini and < :Datafim. Day 1 to
// day 31 goes out as midnight of day 1 up to the midnight that ends day 31. With `vazia` both ends
// are the same moment, which leaves no room for a row.
void TBalcaoDoLote::ParametrosDaLista(db::Dataset &lista, bool vazia)
{
    lista.paramByName(QStringLiteral("Dataini")).setValue(edtDe->date().startOfDay());
    // the last day whole
    lista.paramByName(QStringLiteral("Datafim")).setValue(vazia ? edtDe->date().startOfDay() : edtAte->date().addDays(1).startOfDay());
    lista.paramByName(QStringLiteral("FILIAL")).setValue(vazia ? QString() : edtFilial->text().trimmed());
}

// Opens the list for its fields alone, since the filter needs their names and types before any
// search was made. It leaves qryPesquisa active with the unfiltered statement, which Pesquisar
// later closes and replaces.
void TBalcaoDoLote::abrirListaVazia()
{
    qryPesquisa.setSql(SqlDaLista({}, OrdemDaLista({})));
    ParametrosDaLista(qryPesquisa, true);
    qryPesquisa.open();
}

QString TBalcaoDoLote::CondicaoDoFiltro(const QString &filtro)
{
    // the filter is read against the list's fields
    if (!qryPesquisa.isActive())
        abrirListaVazia();
    return MontarFiltroSQL(filtro, qryPesquisa);
}

// Every check comes before the old list is closed: a missing branch, a refused branch, an unknown
// order column or a filter that raises leaves the rows on screen as they were.
void TBalcaoDoLote::Pesquisar(const QString &campoOrdem)
{
    TAmpulheta ampulheta;
    Resultado({});
    if (edtFilial->text().trimmed().isEmpty()) {
        Resultado({QStringLiteral("Filial deve ser informada")});
        return;
    }
    if (const QString recusa = RecusaDaFilial(); !recusa.isEmpty()) {
        Resultado({recusa});
        return;
    }
    // only the list's own columns reach the statement
    const QString ordem = OrdemDaLista(campoOrdem);
    // An empty order means NUMINT here as well, so that the highlighted title and the stored Info
    // name the column really used.
    const QString coluna = campoOrdem.trimmed().isEmpty() ? QStringLiteral("NUMINT") : campoOrdem.trimmed();
    // Closing and opening move the cursor, and the flag keeps the scroll handler from clearing the
    // panes meanwhile. The guard lowers it even when the statement raises; a flag left up would
    // silence the handler for good.
    reabrindo_ = true;
    const auto fim = qScopeGuard([this] { reabrindo_ = false; });
    // The condition is built while the list is still open, because CondicaoDoFiltro reads the
    // fields of qryPesquisa.
    const QString condicao = memFiltro->toPlainText().trimmed().isEmpty() ? QString() : CondicaoDoFiltro(memFiltro->toPlainText());
    gravarLayoutDaGrade();
    qryPesquisa.close();
    qryPesquisa.setSql(SqlDaLista(condicao, ordem));
    ParametrosDaLista(qryPesquisa, false);
    qryPesquisa.open();
    // This is the only trace of the chosen order: btnPesquisarClick reads CampoOrdem back from it,
    // and GravarOpcoesDoOperador keeps it for the next session.
    Info = QStringList{QStringLiteral("CampoOrdem=") + coluna, QStringLiteral("Ordem=") + ordem};
    grdDocumentos->datasetModel()->setHighlightedTitle(coluna, ui::orderTitleColour());
    if (AgruparPelaOrdem())
        grdDocumentos->datasetModel()->setGroupField(coluna);
    restaurarLayoutDaGrade();
    // Lowered before the end of the scope, so that AtualizarControles already runs with the scroll
    // handler working normally.
    reabrindo_ = false;
    if (qryPesquisa.isEmpty())
        Resultado({QStringLiteral("Nenhum documento a gerar foi encontrado")});
    AtualizarControles();
}

void TBalcaoDoLote::btnPesquisarClick()
{
    QString campo;
    // The prefix "CampoOrdem=" is 11 characters long, so "CampoOrdem=NOMECAD" gives "NOMECAD".
    // Without such a line the field stays empty and the list falls back to the internal number.
    for (const QString &l : Info)
        if (l.startsWith(QStringLiteral("CampoOrdem=")))
            campo = l.mid(11);
    try {
        // Called only for its check; the clause it returns is dropped. Options kept from earlier
        // may name a column the list no longer has, and that must not stop the search.
        OrdemDaLista(campo);
    } catch (const EErro &) {
        campo.clear();
    }
    Pesquisar(campo);
}

void TBalcaoDoLote::btnFiltrarClick()
{
    if (!qryPesquisa.isActive())
        abrirListaVazia();
    // The dialog works on this local text, so a cancelled dialog leaves memFiltro alone. An
    // accepted filter only changes the text; the list follows at the next Pesquisar.
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, qryPesquisa);
    if (dialogo.exec() == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

void TBalcaoDoLote::btnListarGridClick()
{
    // A closed list and an empty one are refused alike, before ImprimirLista is given the dataset.
    if (!qryPesquisa.isActive() || qryPesquisa.isEmpty())
        throw EErro(QString::fromUtf8("Não há nenhum registro para ser impresso!"));
    ImprimirLista(TituloDaListagem(), qryPesquisa);
}

// The statement is set but not opened here, so the desk comes up without rows until the first
// search. The desk's SqlDaLista and OrdemDaLista are already called at this point and must not
// depend on widgets built later.
QHBoxLayout *TBalcaoDoLote::MontarListaEResultado(QVBoxLayout *coluna, const QStringList &colunas)
{
    qryPesquisa.setConnection(&ModuloDados->EmpresaAdm);
    qryPesquisa.setLockType(db::LockType::ReadOnly);
    qryPesquisa.setCommandTimeout(0);
    qryPesquisa.setSql(SqlDaLista({}, OrdemDaLista({})));
    dtsPesquisa.setDataset(&qryPesquisa);
    grdDocumentos = new ui::DatasetGrid(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocumentos->setSelected(colunas);
    grdDocumentos->setDataSource(&dtsPesquisa);
    coluna->addWidget(grdDocumentos, 1);
    auto *linhaResultado = new QHBoxLayout;
    linhaResultado->addWidget(new QLabel(QStringLiteral("Resultado"), this));
    coluna->addLayout(linhaResultado);
    edtResultado = new QTextEdit(this);
    edtResultado->setObjectName(QStringLiteral("edtResultado"));
    edtResultado->setReadOnly(true);
    edtResultado->setMaximumHeight(120);
    coluna->addWidget(edtResultado);
    // Hidden and in no layout: it carries the same text as edtResultado, and Resultado writes both
    // together.
    edtResultadoLog = new QPlainTextEdit(this);
    edtResultadoLog->setObjectName(QStringLiteral("edtResultadoLog"));
    edtResultadoLog->hide();
    return linhaResultado;
}

// Row 0 takes the period and row 1 the branch; the buttons go to `linhaDosBotoes`. With 2 they sit
// right below the branch, with 3 row 2 stays free for the desk. The clicks are not connected here,
// which is why the buttons and the combo are returned.
TBalcaoDoLote::CabecalhoDoBalcao TBalcaoDoLote::MontarCabecalho(QVBoxLayout *coluna, int linhaDosBotoes, int colunasDoPeriodo)
{
    CabecalhoDoBalcao c;
    c.Topo = new QHBoxLayout;
    coluna->addLayout(c.Topo);
    c.Esquerda = new QGridLayout;
    c.Topo->addLayout(c.Esquerda);
    auto *periodo = new QGroupBox(QString::fromUtf8("Período de emissão"), this);
    auto *linhaPeriodo = new QHBoxLayout(periodo);
    edtDe = DataDoBalcao(periodo, "edtDe");
    edtAte = DataDoBalcao(periodo, "edtAte");
    auto *de = new QLabel(QStringLiteral("De:"), periodo);
    de->setBuddy(edtDe);
    auto *ate = new QLabel(QString::fromUtf8("Até:"), periodo);
    ate->setBuddy(edtAte);
    for (QWidget *w : std::initializer_list<QWidget *>{de, edtDe, ate, edtAte})
        linhaPeriodo->addWidget(w);
    c.Esquerda->addWidget(periodo, 0, 0, 1, colunasDoPeriodo);

    edtFilial = new QLineEdit(this);
    edtFilial->setObjectName(QStringLiteral("edtFilial"));
    edtFilial->setMaxLength(3);
    edtFilial->setMaximumWidth(60);
    c.Filiais = new QComboBox(this);
    c.Filiais->setObjectName(QStringLiteral("cbxFilial"));
    auto *rotuloFilial = new QLabel(QStringLiteral("Filial"), this);
    rotuloFilial->setBuddy(edtFilial);
    c.Esquerda->addWidget(rotuloFilial, 1, 0);
    c.Esquerda->addWidget(edtFilial, 1, 1);
    c.Esquerda->addWidget(c.Filiais, 1, 2, 1, 2);
    // Typing a branch selects its description, matched on the code CarregarFiliaisEPeriodo stored
    // as item data. An unknown code gives index -1, which empties the choice. Only this direction
    // is linked here; the way from combo to edit is the desk's to connect.
    connect(edtFilial, &QLineEdit::textChanged, this, [f = c.Filiais](const QString &t) { f->setCurrentIndex(f->findData(t.trimmed())); });

    c.Pesquisar = BotaoDoBalcao("btnPesquisar", QStringLiteral("Pesquisar"));
    c.Filtrar = BotaoDoBalcao("btnFiltrar", QStringLiteral("Mais filtros..."));
    c.Esquerda->addWidget(c.Pesquisar, linhaDosBotoes, 0, 1, 2);
    c.Esquerda->addWidget(c.Filtrar, linhaDosBotoes, 2, 1, 2);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    c.Topo->addWidget(memFiltro, 1);
    return c;
}

QPushButton *TBalcaoDoLote::BotaoDoBalcao(const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The period set here is a default. LerOpcoesDoOperador and RestaurarMemorias write over the same
// boxes, so they have to run after this for the kept dates to win.
void TBalcaoDoLote::CarregarFiliaisEPeriodo(QComboBox *filiais)
{
    db::Dataset d;
    d.setConnection(&ModuloDados->EmpresaAdm);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select filial, descfil from FILIAL order by descfil"));
    d.open();
    // The description is shown and the code goes in as item data. The code is trimmed because the
    // lookup from edtFilial compares trimmed text.
    for (; !d.eof(); d.next())
        filiais->addItem(d.field(1).asString().trimmed(), d.field(0).asString().trimmed());
    // Qt selects the first item added to an empty combo by itself; this undoes it, so that no
    // branch looks chosen.
    filiais->setCurrentIndex(-1);
    const QDate hoje = ModuloDados->ObterDataServidor();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
}

// The panel is written after the reread, so it is the last thing to reach the panes. A refusal is
// told only once the list is fresh, and the operator reads it over current rows. Only EErro is
// caught; another exception passes through without a reread.
void TBalcaoDoLote::ExecutarPasso(const std::function<QStringList()> &passo)
{
    try {
        const QStringList painel = passo();
        Reatualizar();
        Resultado(painel);
    } catch (const EErro &e) {
        Reatualizar();
        MensagemErro(e.Mensagem());
    }
}

void TBalcaoDoLote::Reatualizar()
{
    // The key values are copied before the close, since the row is gone afterwards. An inactive or
    // empty list leaves `linha` empty, and then there is no row to look for.
    const QStringList chave = ChaveDaLinha();
    QVariantList linha;
    if (qryPesquisa.isActive() && !qryPesquisa.isEmpty())
        for (const QString &c : chave)
            linha << qryPesquisa.fieldByName(c).value();
    {
        reabrindo_ = true;
        const auto fim = qScopeGuard([this] { reabrindo_ = false; });
        gravarLayoutDaGrade();
        qryPesquisa.close();
        qryPesquisa.open();
        restaurarLayoutDaGrade();
        const auto mesma = [&] {
            // Values are compared as trimmed text, so padding from a fixed-width column does not
            // hide the row. All key columns must agree; a desk whose NUMINT can repeat needs more
            // columns in ChaveDaLinha.
            for (int i = 0; i < chave.size(); ++i)
                if (qryPesquisa.fieldByName(chave[i]).value().toString().trimmed() != linha.value(i).toString().trimmed())
                    return false;
            return true;
        };
        // The break leaves the cursor on the row found. If row 1052 has left the list, the loop
        // runs to the end and the cursor goes back to the first row, so that the controls do not
        // read past the last one.
        for (qryPesquisa.first(); !linha.isEmpty() && !qryPesquisa.eof(); qryPesquisa.next())
            if (mesma())
                break;
        if (qryPesquisa.eof() && !qryPesquisa.isEmpty())
            qryPesquisa.first();
    }
    // Runs once for the whole reread, after the block has lowered the flag; the moves of the
    // search above updated nothing.
    AtualizarControles();
}

void TBalcaoDoLote::Resultado(const QStringList &linhas)
{
    edtResultado->setPlainText(linhas.join(u'\n'));
    edtResultadoLog->setPlainText(linhas.join(u'\n'));
}

QString TBalcaoDoLote::TextoDoResultado() const
{
    return edtResultado->toPlainText();
}

// The form name has to be set before the restore, and the entries must have been added by
// LigarListaEMemorias. The branch is read only afterwards, because ReabrirFilial takes it from the
// edit just filled; AoRestaurarFilial can then count on qryFilial being open.
void TBalcaoDoLote::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
    if (!edtFilial->text().trimmed().isEmpty()) {
        ReabrirFilial();
        AoRestaurarFilial();
    }
}

void TBalcaoDoLote::GravarMemorias()
{
    TJanela::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

// Options and layout are stored first, while the widgets and the list are still there to read
// from; the base class then goes on with the closing.
void TBalcaoDoLote::FormClose(TAcaoFechamento &acao)
{
    GravarOpcoesDoOperador();
    gravarLayoutDaGrade();
    TJanela::FormClose(acao);
}

QString TBalcaoDoLote::chaveDoLayout() const
{
    return IdentificadorDasOpcoes() + QStringLiteral("\\grdDocumentos");
}

void TBalcaoDoLote::restaurarLayoutDaGrade()
{
    if (!GuardarLayoutDaGrade() || !ModuloDados || grdDocumentos->datasetModel()->columnCount() == 0)
        return;
    ui::restoreGridLayout(*grdDocumentos, settings::RegistryStorage(QStringLiteral("Software\\QVR\\Tessela")), chaveDoLayout());
    // This is the leave to write: gravarLayoutDaGrade does nothing until it is set, so a desk that
    // does not keep its layout never writes one either.
    layoutRestaurado_ = true;
}

void TBalcaoDoLote::gravarLayoutDaGrade()
{
    // a grid that never had its columns keeps what was stored; the list read again keeps what
    // the operator did to its columns since
    if (!layoutRestaurado_ || !ModuloDados || grdDocumentos->datasetModel()->columnCount() == 0)
        return;
    settings::RegistryStorage registro(QStringLiteral("Software\\QVR\\Tessela"));
    ui::saveGridLayout(*grdDocumentos, registro, chaveDoLayout());
}

// The operator's name and the desk's name are joined with no separator. The result keys both the
// options and the grid layout, so changing NomeDasOpcoes makes a desk lose what was kept.
QString TBalcaoDoLote::IdentificadorDasOpcoes() const
{
    return ModuloDados->ObterNomeOperador() + NomeDasOpcoes();
}

// Fills the boxes without searching. A date that did not parse leaves the box as it was, normally
// on the server's date.
void TBalcaoDoLote::LerOpcoesDoOperador()
{
    QStringList l;
    ModuloDados->LerOpcoes(IdentificadorDasOpcoes(), l);
    const OpcoesDoBalcao o = OpcoesDasLinhas(l);
    memFiltro->setPlainText(o.filtro);
    Info = o.info;
    if (o.de.isValid())
        edtDe->setDate(o.de);
    if (o.ate.isValid())
        edtAte->setDate(o.ate);
}

void TBalcaoDoLote::GravarOpcoesDoOperador()
{
    if (!ModuloDados)
        return;
    ModuloDados->GravarOpcoes(IdentificadorDasOpcoes(), LinhasDasOpcoes({memFiltro->toPlainText(), Info, edtDe->date(), edtAte->date()}));
}

// The desk must first have given qryFilial its connection and a statement with a :Filial
// parameter. An unknown branch leaves the dataset open but empty.
void TBalcaoDoLote::ReabrirFilial()
{
    qryFilial.close();
    qryFilial.paramByName(QStringLiteral("Filial")).setValue(edtFilial->text().trimmed());
    qryFilial.open();
}

namespace {

// A closed dataset, an unknown branch, a statement without the column and a blank value all give
// empty text, so callers have a single case to test.
QString ArquivoDoCertificado(const db::Dataset &filial)
{
    if (!filial.isActive() || filial.isEmpty())
        return {};
    const db::Field *f = filial.findField(QStringLiteral("CertificadoDigital"));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

// The file comes from the row in qryFilial but the password is looked up by the branch typed, so
// ReabrirFilial must have run since edtFilial last changed.
void TBalcaoDoLote::AbrirCertificadoDaFilial()
{
    const QString arquivo = ArquivoDoCertificado(qryFilial);
    if (!arquivo.isEmpty())
        ObjetoNFeUtil2G()->DefinirCertificado(CertificadoDigital::DoArquivo(
            arquivo, LerSegredoDaFilial(ModuloDados->Empresa, edtFilial->text().trimmed(), QStringLiteral("SenhaCertificado"))));
}

void TBalcaoDoLote::EscolherCertificado(QLineEdit *certificado)
{
    Resultado({});
    if (!ArquivoDoCertificado(qryFilial).isEmpty()) {
        try {
            AbrirCertificadoDaFilial();
        } catch (const EErro &) {
            // the component's answer below tells the store failed
            ObjetoNFeUtil2G()->DefinirCertificado({});
        }
    }
    const ResultadoDoCertificado c = LinhaDoCertificado(ObjetoNFeUtil2G()->PegaNomeCertificado(certificado->text()));
    Resultado({c.Linha});
    // The edit is rewritten only when the answer carries a name to take; otherwise the typed one
    // stays for another try.
    if (c.TrocaONome)
        certificado->setText(c.Nome);
}

namespace {

// These names are part of the stored format. Renaming one makes OpcoesDasLinhas skip the value
// kept under the old name.
const QString kChaveFiltro = QStringLiteral("memFiltro.Lines");
const QString kChaveInfo = QStringLiteral("Info.Strings");
const QString kChaveDe = QStringLiteral("edtDe.Date");
const QString kChaveAte = QStringLiteral("edtAte.Date");

// Each option must fit on one stored line, so "a", a line break and "b" become "a__qdl__b";
// TextoDaLinha turns it back.
QString LinhaUnica(const QString &texto)
{
    return QString(texto).replace(u'\n', kSeparadorDeLinhas);
}

QString TextoDaLinha(const QString &linha)
{
    return QString(linha).replace(kSeparadorDeLinhas, QStringLiteral("\n"));
}

// a date and time as written before, or a bare date; anything else is invalid and ignored
QDate DataDoTexto(const QString &texto)
{
    const QDateTime d = QDateTime::fromString(texto, Qt::ISODate);
    return d.isValid() ? d.date() : QDate::fromString(texto, Qt::ISODate);
}

} // namespace

// An invalid date is written as nothing after the equals sign. It reads back as invalid, and
// LerOpcoesDoOperador then leaves the box alone.
QStringList LinhasDasOpcoes(const OpcoesDoBalcao &o)
{
    return {kChaveFiltro + u'=' + LinhaUnica(o.filtro), kChaveInfo + u'=' + LinhaUnica(o.info.join(u'\n')),
            kChaveDe + u'=' + o.de.toString(Qt::ISODate), kChaveAte + u'=' + o.ate.toString(Qt::ISODate)};
}

OpcoesDoBalcao OpcoesDasLinhas(const QStringList &linhas)
{
    const QStringList chaves{kChaveFiltro, kChaveInfo, kChaveDe, kChaveAte};
    QStringList valores(chaves.size());
    // One known key followed by an equals sign is enough to take the lines as keyed. The sign is
    // tested apart because section returns the whole line when there is none.
    const bool comChaves = std::any_of(linhas.begin(), linhas.end(), [&](const QString &l) {
        return l.contains(u'=') && chaves.contains(l.section(u'=', 0, 0));
    });
    if (comChaves) {
        for (const QString &l : linhas) {
            const qsizetype i = chaves.indexOf(l.section(u'=', 0, 0));
            // Everything after the first equals sign is the value, so "memFiltro.Lines=[NUMINT]=5"
            // gives "[NUMINT]=5". Unknown keys are passed over, and of a repeated key the last
            // line wins.
            if (i >= 0 && l.contains(u'='))
                valores[i] = l.section(u'=', 1);
        }
    } else {
        // the older form: the four values alone, in this order
        for (qsizetype i = 0; i < chaves.size(); ++i)
            valores[i] = linhas.value(i);
    }
    OpcoesDoBalcao o;
    o.filtro = TextoDaLinha(valores[0]);
    const QString info = TextoDaLinha(valores[1]);
    // Splitting empty text would give a list with one empty line, not an empty list.
    o.info = info.isEmpty() ? QStringList() : info.split(u'\n');
    o.de = DataDoTexto(valores[2]);
    o.ate = DataDoTexto(valores[3]);
    return o;
}

QDateEdit *DataDoBalcao(QWidget *dono, const char *nome)
{
    auto *d = new QDateEdit(dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// The text is escaped so that "&" or "<" in it shows as typed. The "#" target leads nowhere; the
// desk acts on the label's linkActivated signal.
QLabel *LigacaoDoBalcao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

// A missing field, a null and a stored zero all come back as 0, so the caller cannot tell them
// apart.
qint64 InteiroDaLinha(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->value().toLongLong() : 0;
}

// Entries are stored under each widget's object name, so the names must be set, and differ, before
// this call. The lambdas keep plain pointers to the widgets, which have to live as long as
// MemoriaLocal is used.
void TBalcaoDoLote::LigarListaEMemorias(std::initializer_list<QLineEdit *> textos, bool limparResultado)
{
    qryPesquisa.afterScroll.set([this, limparResultado](db::Dataset &) {
        if (reabrindo_)
            return;
        if (limparResultado)
            Resultado({});
        AtualizarControles();
    });
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    // A desk without a period leaves these pointers null, and then no date entry is added.
    for (QDateEdit *e : {edtAte, edtDe})
        if (e)
            MemoriaLocal.addText(e->objectName() + QStringLiteral(".Date"), [e] { return e->date().toString(Qt::ISODate); },
                                 [e](const QString &t) {
                                     const QDate d = QDate::fromString(t, Qt::ISODate);
                                     if (d.isValid())
                                         e->setDate(d);
                                 });
    for (QLineEdit *e : textos)
        MemoriaLocal.addText(e->objectName() + QStringLiteral(".Text"), [e] { return e->text(); }, [e](const QString &t) { e->setText(t); });
}

// Members such as qryPesquisa and dtsPesquisa are destroyed before the base class deletes the
// child widgets, so the grid must let go of them first. Clearing the handler keeps a late scroll
// from calling AtualizarControles on a desk half destroyed.
void TBalcaoDoLote::DesligarLista()
{
    if (grdDocumentos)
        grdDocumentos->setDataSource(nullptr);
    qryPesquisa.afterScroll.clear();
}

} // namespace nfe
