/*
 * Lets the operator mark the fiscal documents of an issue period as released (L) or pending (P)
 * and writes the marks to DOCREC. Pesquisar builds the statement, loads the list, sums both totals
 * and keeps in listados_ the state each document was listed with. Marking a row moves its value
 * between the totals through the handler on Liberado. btnAplicarClick pairs the listed state with
 * the present mark, and GravarAndamento updates only where they differ. AbrirVazia runs ahead of
 * filtering, printing and searching because these need the list's fields.
 */
#include "CTE/frete/andamento/MontarAndamentoDocumentoFiscal.h"

#include "CTE/frete/FiltroDaLista.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {
// Doubles as a marker: Pesquisar takes a memo that starts with this text as having no filter. The
// memo's text is also kept between sessions, so after a change of wording a text kept earlier
// would be read as a filter.
const QString kSemFiltroDoAndamento = QString::fromUtf8("Não há nenhum filtro definido");
// The totals are sums of doubles that marking adds to and subtracts from, so a tiny remainder can
// stay where zero is meant. A released total up to this size counts as nothing released.
constexpr double kMinimoDoAndamento = 4e-7;
}

namespace frete {

QStringList SqlDoAndamento()
{
    QStringList l(17);
    l[0] = QStringLiteral("select * from (");
    l[1] = QString::fromUtf8("select d.AndamentoDocFiscal as Liberado, d.Tipo, d.DATAEMI as [Emissão], "
                             // the number right-aligned in eight places, so the column sorts by it within a code
                             "ltrim(coalesce(rtrim(d.CODDOC), '') + ' ' + coalesce(str(d.NUMDOC, 8, 0), '') + ' ' + coalesce(rtrim(d.SERDOC), '')) "
                             "as Documento, d.VALORLCTO as Valor, d.HISTORICO as Historico, d.CLIENTE as Cliente, d.NUMINT as Interno, "
                             "c.NOMECAD as [Nome do cliente]");
    l[2] = QStringLiteral("from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE");
    // the period's last day whole
    l[3] = QStringLiteral("where d.DATAEMI >= :DATAINI and d.DATAEMI < :DATAFIN");
    l[4] = QStringLiteral(") t");
    l[15] = QStringLiteral("where 1 = 0");
    l[16] = QString::fromUtf8("ORDER BY [Emissão]");
    return l;
}

// Joins the operator's filter, the situation and the type. With the filter Valor > 100 and both
// choices at 0 it gives WHERE (Valor > 100) AND (Liberado='P') AND (Tipo='Conhecimento de
// transporte'). Situation 2 adds no clause, while the type always adds one, so WHERE never stands
// alone.
QString CondicaoDoAndamento(const QString &filtro, int tipo, int situacao)
{
    const QString tipos[] = {QStringLiteral("(Tipo='Conhecimento de transporte')"), QString::fromUtf8("(Tipo='Nota de serviço')"),
                             QString::fromUtf8("(Tipo='Conhecimento de transporte' or Tipo='Nota de serviço')")};
    const QString situacoes[] = {QStringLiteral("(Liberado='P')"), QStringLiteral("(Liberado='L')"), QString()};
    QStringList partes;
    // The brackets keep an "or" inside the filter from escaping the situation and type clauses.
    if (!filtro.trimmed().isEmpty())
        partes << QStringLiteral("(") + filtro + u')';
    // An index out of range is brought to the nearest end, so it cannot read past the array.
    if (!situacoes[std::clamp(situacao, 0, 2)].isEmpty())
        partes << situacoes[std::clamp(situacao, 0, 2)];
    partes << tipos[std::clamp(tipo, 0, 2)];
    return QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
}

// Blanks and case do not matter, so " l" counts as released; an empty text is neither state.
bool EstadoDeAndamento(const QString &estado)
{
    const QString e = estado.trimmed().toUpper();
    return e == u"P" || e == u"L";
}

// Writes the changed marks in one transaction and returns the internal numbers of the documents
// whose update did not hit exactly one row. Rows that need no change are skipped and are not
// reported.
std::vector<qint64> GravarAndamento(db::Connection &empresa, const std::vector<MudancaDeAndamento> &mudancas)
{
    std::vector<qint64> alterados;
    db::TransactionGuard transacao(empresa);
    for (const MudancaDeAndamento &m : mudancas) {
        // a state other than pending or released (null included) is no one's to change here
        if (!EstadoDeAndamento(m.Listado))
            continue;
        // Whatever is not L is written as P, so an empty mark on a pending document is no change.
        const QString marcado = m.Marcado.trimmed().toUpper() == u"L" ? QStringLiteral("L") : QStringLiteral("P");
        const QString listado = m.Listado.trimmed().toUpper();
        if (marcado == listado)
            continue;
        // only from the state the list showed: what another workstation wrote since stays
        const int n = empresa.execute(QStringLiteral("update DOCREC set AndamentoDocFiscal = :Novo where NUMINT = :N and "
                                                     "AndamentoDocFiscal = :Listado"),
                                      db::namedParams({{"Novo", marcado}, {"N", m.Numint}, {"Listado", listado}}));
        // With P listed and L marked, the update finds no row if another workstation has already
        // written L or the document is gone. Its number is then reported rather than the state
        // being overwritten.
        if (n != 1)
            alterados.push_back(m.Numint);
    }
    transacao.commit();
    return alterados;
}

}

TMontarAndamentoDocumentoFiscal::TMontarAndamentoDocumentoFiscal(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarAndamentoDocumentoFiscal"));
    setWindowTitle(QStringLiteral("Documentos fiscais: Andamento"));
    if (ModuloDados)
        qryDocumento.setConnection(&ModuloDados->Empresa);
    qryDocumento.setLockType(db::LockType::BatchOptimistic);
    qryDocumento.setSql(frete::SqlDoAndamento());
    qryDocumento.afterOpen.chain([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Liberado")).onChange.chain([this](db::Field &f) {
            // Pesquisar sums the totals itself, so changes during a load must not be counted here
            // as well.
            if (lendo_ || qryDocumento.isEmpty())
                return;
            const double valor = qryDocumento.fieldByName(QStringLiteral("Valor")).asFloat();
            const bool liberado = f.asString().trimmed().toUpper() == u"L";
            // The value leaves one total and enters the other, so their sum stays the same.
            // Releasing a document of 100 with 300 pending and 0 released gives 200 and 100;
            // unmarking it restores both. This relies on the mark really having changed sides.
            TotalLiberado += liberado ? valor : -valor;
            TotalPendente += liberado ? -valor : valor;
            btnAplicar->setEnabled(true);
            MostrarTotais();
        });
    });

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *periodo = new QGroupBox(QString::fromUtf8("Período de emissão"), this);
    auto *lp = new QHBoxLayout(periodo);
    for (auto [campo, nome, rotulo] : {std::tuple{&edtDe, "edtDe", "De:"}, std::tuple{&edtAte, "edtAte", "Até:"}}) {
        *campo = new TCampoDeData(periodo);
        (*campo)->setObjectName(QString::fromLatin1(nome));
        auto *l = new QLabel(QString::fromUtf8(rotulo), periodo);
        l->setBuddy(*campo);
        lp->addWidget(l);
        lp->addWidget(*campo);
    }
    // The server's date keeps a wrong workstation clock out of the period; the local date serves
    // only where there is no data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDe->setDate(hoje);
    edtAte->setDate(hoje);
    topo->addWidget(periodo);
    // The button's position is the value Escolha returns and CondicaoDoAndamento uses as an index,
    // so the texts must stay in the order of the conditions there. The first option starts
    // checked.
    const auto grupo = [this, topo](const char *titulo, const char *nome, QRadioButton *(&opcoes)[3], const char *const (&textos)[3]) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nome));
        auto *l = new QVBoxLayout(g);
        for (int i = 0; i < 3; ++i) {
            opcoes[i] = new QRadioButton(QString::fromUtf8(textos[i]), g);
            l->addWidget(opcoes[i]);
        }
        opcoes[0]->setChecked(true);
        topo->addWidget(g);
    };
    static const char *const tipos[3] = {"Conhecimento de transporte", "Nota fiscal de serviço", "Todos"};
    static const char *const situacoes[3] = {"Pendentes", "Liberados", "Todos"};
    grupo("Tipo", "rdgTipo", rdbTipo, tipos);
    grupo("Situação", "rdgSituacao", rdbSituacao, situacoes);
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setPlainText(kSemFiltroDoAndamento);
    memFiltro->setMaximumHeight(60);
    topo->addWidget(memFiltro, 1);
    auto *botoes = new QVBoxLayout;
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnFiltrar);
    topo->addLayout(botoes);
    raiz->addLayout(topo);
    grdDocumento = new TGradeEdicao(this);
    grdDocumento->setObjectName(QStringLiteral("grdDocumento"));
    grdDocumento->setTitleButtons(false);
    grdDocumento->setDataSource(&dtsDocumento);
    grdDocumento->setSelected({QStringLiteral("Liberado\t5\tLiberado"), QStringLiteral("Interno\t8\tInterno\tT"), QStringLiteral("Documento\t22\tDocumento\tT"),
                               QStringLiteral("Valor\t10\tValor\tT"), QString::fromUtf8("Emissão\t10\tEmissão\tT"),
                               QStringLiteral("Cliente\t8\tCliente\tT"), QStringLiteral("Nome do cliente\t25\tNome do cliente\tT"),
                               QStringLiteral("Tipo\t20\tTipo\tT"), QString::fromUtf8("Historico\t30\tHistórico\tT")});
    // The check box stores L when checked and P when not, the two states EstadoDeAndamento
    // accepts.
    grdDocumento->setControlType({QStringLiteral("Liberado;CheckBox;L;P")});
    raiz->addWidget(grdDocumento, 1);
    auto *base = new QHBoxLayout;
    lblMarcarTodos = new QLabel(QStringLiteral("<a href=\"#\">Marcar todos</a>"), this);
    lblMarcarTodos->setObjectName(QStringLiteral("lblMarcarTodos"));
    base->addWidget(lblMarcarTodos);
    // Pending takes the unmarked place and released the marked one, the order in which
    // MostrarTotais passes the sums.
    Totais = frete::CriarTotaisDasMarcas(this, base, "Pendente:", "Liberado:");
    base->addStretch();
    btnListar = new QPushButton(QStringLiteral("Listar..."), this);
    btnListar->setObjectName(QStringLiteral("btnListar"));
    btnAplicar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnAplicar->setEnabled(false);
    auto *btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    base->addWidget(btnListar);
    base->addWidget(btnAplicar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);
    resize(900, 500);
    MostrarTotais();

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarAndamentoDocumentoFiscal::btnPesquisarClick"), [this] { Pesquisar(ordem_); }));
    connect(btnFiltrar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAndamentoDocumentoFiscal::btnFiltrarClick"), [this] {
                TAmpulheta ampulheta;
                // The filter editor works over the query's fields, so the query must have been
                // opened once, even without rows.
                AbrirVazia();
                QString filtro = memFiltro->toPlainText();
                if (EditarFiltro(filtro, qryDocumento))
                    memFiltro->setPlainText(filtro.trimmed().isEmpty() ? kSemFiltroDoAndamento : filtro);
            }));
    connect(btnListar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TMontarAndamentoDocumentoFiscal::btnListarClick"), [this] {
                AbrirVazia();
                ImprimirLista(QStringLiteral("Andamento de documentos fiscais"), qryDocumento);
            }));
    connect(btnAplicar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TMontarAndamentoDocumentoFiscal::btnAplicarClick"), [this] { btnAplicarClick(); }));
    connect(lblMarcarTodos, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TMontarAndamentoDocumentoFiscal::lblMarcarTodosClick"), [this] { MarcarTodos(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t.trimmed().isEmpty() ? kSemFiltroDoAndamento : t); });
    // The kept order is taken as it comes; Pesquisar matches it against the list's columns before
    // using it.
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    for (auto [opcoes, nome] : {std::pair{&rdbTipo, "rdgTipo.ItemIndex"}, std::pair{&rdbSituacao, "rdgSituacao.ItemIndex"}}) {
        // Points into the window's own array, so the closures stay valid after the loop's
        // variables are gone.
        QRadioButton **o = *opcoes;
        // The choice is kept as its index. On reading, a text that is no number gives 0, the first
        // option, and a 7 is brought down to 2.
        Memoria.addText(QString::fromLatin1(nome), [o] { return QString::number(o[1]->isChecked() ? 1 : o[2]->isChecked() ? 2 : 0); },
                        [o](const QString &v) { o[std::clamp(v.toInt(), 0, 2)]->setChecked(true); });
    }
    for (TCampoDeData *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
    InicializarCustomizacao();
    edtDe->setFocus();
}

TMontarAndamentoDocumentoFiscal::~TMontarAndamentoDocumentoFiscal()
{
    // The grid is a child widget, destroyed by the base class after this window's members.
    // Detaching it here keeps it from reaching a data source that no longer exists.
    grdDocumento->setDataSource(nullptr);
}

int TMontarAndamentoDocumentoFiscal::Escolha(QRadioButton *const (&opcoes)[3]) const
{
    return opcoes[1]->isChecked() ? 1 : opcoes[2]->isChecked() ? 2 : 0;
}

// Opens the list without rows just to have its fields. A list that is already open is left as it
// is, so printing after a search shows the rows found.
void TMontarAndamentoDocumentoFiscal::AbrirVazia()
{
    if (qryDocumento.isActive())
        return;
    TValorTemporario<bool> lendo(lendo_, true);
    qryDocumento.setSql(frete::SqlDoAndamento());
    qryDocumento.paramByName(QStringLiteral("DATAINI")).setValue(QDate(2000, 1, 1).startOfDay());
    qryDocumento.paramByName(QStringLiteral("DATAFIN")).setValue(QDate(2000, 1, 1).startOfDay());
    qryDocumento.open();
}

void TMontarAndamentoDocumentoFiscal::MostrarTotais()
{
    Totais.Mostrar(TotalPendente, TotalLiberado);
}

// Runs the search with the given column as order and rebuilds everything derived from the list:
// totals, listed states, title colours and the Atualizar button. Marks not yet written are dropped
// with the old rows.
void TMontarAndamentoDocumentoFiscal::Pesquisar(const QString &ordem)
{
    {
        TAmpulheta ampulheta;
        AbrirVazia();
        TValorTemporario<bool> lendo(lendo_, true);
        const QString texto = memFiltro->toPlainText();
        const QString filtro =
            texto.trimmed().isEmpty() || texto.startsWith(kSemFiltroDoAndamento) ? QString() : MontarFiltroSQL(texto, qryDocumento);
        // Stays empty when the order names no column of the list, and the issue date then orders
        // alone.
        QString campo;
        for (int i = 0; i < qryDocumento.fieldCount(); ++i)
            if (qryDocumento.field(i).fieldName().compare(ordem.trimmed(), Qt::CaseInsensitive) == 0)
                campo = qryDocumento.field(i).fieldName();
        // Closed only now, because the filter and the order were checked against the fields of the
        // open list.
        qryDocumento.close();
        QStringList sql = frete::SqlDoAndamento();
        sql[15] = frete::CondicaoDoAndamento(filtro, Escolha(rdbTipo), Escolha(rdbSituacao));
        // only a column the list itself returns reaches the statement
        sql[16] = campo.isEmpty() || campo.compare(QString::fromUtf8("Emissão"), Qt::CaseInsensitive) == 0
                      ? QString::fromUtf8("ORDER BY [Emissão]")
                      : QString::fromUtf8("ORDER BY [%1],[Emissão]").arg(campo);
        qryDocumento.setSql(sql);
        qryDocumento.paramByName(QStringLiteral("DATAINI")).setValue(edtDe->date().startOfDay());
        // The statement compares with "less than", so the bound is the start of the day after: a
        // period ending on 31 March passes 1 April at 00:00 and takes in documents issued late on
        // the 31st.
        qryDocumento.paramByName(QStringLiteral("DATAFIN")).setValue(edtAte->date().addDays(1).startOfDay());
        qryDocumento.open();
        ordem_ = campo;
        // the titles are no buttons here, yet the order kept is shown
        frete::PintarTitulosDaOrdem(*grdDocumento->datasetModel(), campo.isEmpty() ? QString::fromUtf8("Emissão") : campo);
        TotalLiberado = TotalPendente = 0;
        listados_.clear();
        for (qryDocumento.first(); !qryDocumento.eof(); qryDocumento.next()) {
            const QString estado = qryDocumento.fieldByName(QStringLiteral("Liberado")).asString();
            const double valor = qryDocumento.fieldByName(QStringLiteral("Valor")).asFloat();
            (estado.trimmed().toUpper() == u"L" ? TotalLiberado : TotalPendente) += valor;
            // Kept apart from the field, which changes as the operator marks; GravarAndamento
            // needs the state as it was read.
            listados_[qryDocumento.fieldByName(QStringLiteral("Interno")).value().toLongLong()] = estado;
        }
        qryDocumento.first();
        MostrarTotais();
        btnAplicar->setEnabled(TotalLiberado > kMinimoDoAndamento);
    }
    // Checked after the block, so `ampulheta` and `lendo` have already left scope when the message
    // appears.
    if (qryDocumento.isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

// Releases the pending rows of the list and leaves other states untouched. The totals are not
// summed again: each change passes through the handler on Liberado, which moves the row's value.
// Nothing is written to DOCREC until btnAplicarClick.
void TMontarAndamentoDocumentoFiscal::MarcarTodos()
{
    if (!qryDocumento.isActive())
        return;
    // The grid would otherwise follow the cursor through every row.
    qryDocumento.disableControls();
    for (qryDocumento.first(); !qryDocumento.eof(); qryDocumento.next())
        if (qryDocumento.fieldByName(QStringLiteral("Liberado")).asString().trimmed() == u"P") {
            qryDocumento.edit();
            qryDocumento.fieldByName(QStringLiteral("Liberado")).setValue(QStringLiteral("L"));
            qryDocumento.post();
        }
    qryDocumento.first();
    qryDocumento.enableControls();
    MostrarTotais();
    btnAplicar->setEnabled(TotalLiberado > kMinimoDoAndamento);
}

void TMontarAndamentoDocumentoFiscal::btnAplicarClick()
{
    if (!qryDocumento.isActive())
        return;
    // A mark still being edited is posted first, so that the loop below reads it.
    if (qryDocumento.state() != db::DatasetState::Browse)
        qryDocumento.post();
    std::vector<frete::MudancaDeAndamento> mudancas;
    std::vector<qint64> alterados;
    {
        TAmpulheta ampulheta;
        // The loop moves the cursor to the end, and the bookmark brings the operator back to the
        // row he was on.
        const db::Bookmark marca = qryDocumento.bookmark();
        qryDocumento.disableControls();
        for (qryDocumento.first(); !qryDocumento.eof(); qryDocumento.next()) {
            const qint64 numint = qryDocumento.fieldByName(QStringLiteral("Interno")).value().toLongLong();
            // Unchanged rows go along too; GravarAndamento sorts them out by comparing the two
            // states.
            mudancas.push_back({numint, listados_[numint], qryDocumento.fieldByName(QStringLiteral("Liberado")).asString()});
        }
        if (qryDocumento.bookmarkValid(marca))
            qryDocumento.gotoBookmark(marca);
        qryDocumento.enableControls();
        alterados = frete::GravarAndamento(ModuloDados->Empresa, mudancas);
    }
    // what was written is now what the list holds
    for (const frete::MudancaDeAndamento &m : mudancas)
        if (frete::EstadoDeAndamento(m.Listado) && std::find(alterados.begin(), alterados.end(), m.Numint) == alterados.end())
            listados_[m.Numint] = m.Marcado.trimmed().toUpper() == u"L" ? QStringLiteral("L") : QStringLiteral("P");
    MensagemInformacao(QString::fromUtf8("Alterações efetuadas com sucesso"));
    // The refused documents keep their old state in listados_, so applying again tests against
    // that same state until a new search reads the current one.
    if (!alterados.empty()) {
        QStringList numeros;
        for (qint64 n : alterados)
            numeros << QString::number(n);
        MensagemAdvertencia(QString::fromUtf8("Os documentos %1 foram alterados por outra estação desde que foram listados e ficaram como ela os deixou")
                                .arg(numeros.join(QStringLiteral(", "))));
    }
}

namespace frete {

// The window deletes itself when closed, so no pointer to it is handed back, and it takes over the
// requester.
void AbrirMontarAndamentoDocumentoFiscal(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    auto *janela = new TMontarAndamentoDocumentoFiscal(ui::mainWindow(), std::move(solicitante));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

}
