/*
 * Edits two sets of maintenance tables inside the options page. Typed rows are checked as they are
 * posted, wait in batch datasets, and reach the database only when Aplicar calls applyUpdates.
 * Carregar has to run first, since it opens the queries and fills the name and kind lists. The
 * intervention editor works on one dataset, while the sequence editor opens a pair of datasets per
 * name and points its two grids at the pair of the name shown. Both report a change through
 * AoAlterar as soon as a row goes into edit, and registration hands them to the page by panel
 * name.
 */
#include "fleet/intervencoes/EdicaoIntMan.h"
#include "fleet/GradesDaFrota.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Without the data module the dataset keeps its lock type but gets no connection, so an editor can
// still be built; the loading code tests ModuloDados before it opens anything.
void intManNaEmpresa(db::Dataset &d, db::LockType tipo)
{
    d.setLockType(tipo);
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
}

bool editando(const db::Dataset &d)
{
    return d.isActive() && d.isEditing();
}

}

// Runs one count per table with the trimmed code and collects the text of those that find rows. An
// empty list therefore means free to rename or delete, which is how the beforePost and
// beforeDelete handlers read it.
QStringList UsosDoTipoDeIntervencao(const QString &ordem)
{
    struct Uso {
        const char *sql, *onde;
    };
    // The loop binds the same parameter for each entry, so a further table needs a statement with
    // :Ordem and a text that fits at the end of the delete message.
    const Uso usos[] = {
        {"select count(*) from ITPLANOINTERVSM where INTERV = :Ordem", "planos de intervenção"},
        {"select count(*) from ITOSINTERNASM where TIPOITEMOS = :Ordem", "ordens de serviço"},
        {"select count(*) from SvPend where Tipo = :Ordem", "serviços preditivos"},
    };
    QStringList achados;
    // A blank code, or no data module, counts as not in use.
    if (!ModuloDados || ordem.trimmed().isEmpty())
        return achados;
    for (const Uso &u : usos) {
        db::Dataset d(QStringLiteral("qryUsoDoTipo"));
        intManNaEmpresa(d, db::LockType::ReadOnly);
        d.setSql(QString::fromUtf8(u.sql));
        d.paramByName(QStringLiteral("Ordem")).setValue(ordem.trimmed());
        d.open();
        if (!d.isEmpty() && d.field(0).asInteger() > 0)
            achados << QString::fromUtf8(u.onde);
    }
    return achados;
}

// Sets up the queries first, then the two hidden boxes, the grid that uses them as cell editors,
// and last the handlers that guard and announce changes.
TEdicaoIntMan::TEdicaoIntMan(QWidget *dono)
    : QWidget(dono)
{
    setObjectName(QStringLiteral("EdicaoIntMan"));
    // Batch locking keeps posted rows in the dataset until applyUpdates; the two list queries are
    // only read.
    intManNaEmpresa(qryIntMan, db::LockType::BatchOptimistic);
    intManNaEmpresa(qryTipo, db::LockType::ReadOnly);
    intManNaEmpresa(qryTipoServico, db::LockType::ReadOnly);
    qryIntMan.setSql(QStringLiteral("select * from IntMan order by Ordem"));
    // The three fixed kinds are offered even when no row has them. The inner union all may repeat
    // a kind, and the outer distinct takes the repeat out: with Revisão and Troca stored, the list
    // is Genérica, Lubrificação, Revisão, Troca.
    qryTipo.setSql(QString::fromUtf8("select distinct Tipo from (select Tipo from IntMan where Tipo is not null union all select 'Genérica' union all "
                                     "select 'Lubrificação' union all select 'Revisão') t order by Tipo"));
    qryTipoServico.setSql(QStringLiteral("select distinct Tipo from TABSER where Tipo is not null order by Tipo"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // a kind not in the list is taken as typed
    cbxTipo = new TwwDBComboBox(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // Hidden because it serves as the grid's editor for the Tipo column; the control types below
    // refer to it as cbxTipo, so the object name and that text must stay alike.
    cbxTipo->hide();
    cbxTipo->setEditable(true);
    cbxTipo->DefinirDataSource(&dtsIntMan);
    cbxTipo->DefinirDataField(QStringLiteral("Tipo"));
    cbxTipoServico = new TwwDBComboBox(this);
    cbxTipoServico->setObjectName(QStringLiteral("cbxTipoServico"));
    cbxTipoServico->hide();
    cbxTipoServico->setEditable(true);
    cbxTipoServico->DefinirDataSource(&dtsIntMan);
    cbxTipoServico->DefinirDataField(QString::fromUtf8("TiposDeServiço"));
    cbxTipoServico->DefinirBotaoReticencias(true);
    // The service kinds are read afresh at each click, so ones registered since the last use are
    // there to choose. An EAbort ends the dialog without a message, while other errors go on to
    // the caller.
    cbxTipoServico->OnCustomDlg.set([this](QObject *) {
        try {
            qryTipoServico.close();
            qryTipoServico.open();
            EditarElementosDaSeriePreDefinida(cbxTipoServico, qryTipoServico);
        } catch (const EAbort &) {
        }
    });
    grdIntMan = new TGradeEdicao(this);
    grdIntMan->setObjectName(QStringLiteral("grdIntMan"));
    grdIntMan->setSelected({QStringLiteral("Ordem\t2\tS"), QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Tipo\t14\tTipo"),
                            QStringLiteral("Compartimento\t8\tCompartimento"), QStringLiteral("Parada\t6\tParada"),
                            QString::fromUtf8("TiposDeServiço\t30\tTipos de serviço")});
    // The check boxes store S when ticked and N when not, the same N that beforePost puts in a
    // blank field.
    grdIntMan->setControlType({QStringLiteral("Tipo;CustomEdit;cbxTipo;F"), QStringLiteral("Compartimento;CheckBox;S;N"),
                               QStringLiteral("Parada;CheckBox;S;N"), QString::fromUtf8("TiposDeServiço;CustomEdit;cbxTipoServico;F")});
    grdIntMan->setDataSource(&dtsIntMan);
    GravarAoSairDaGrade(grdIntMan, QStringLiteral("TEdicaoIntMan::grdIntManExit"));
    raiz->addWidget(grdIntMan);

    // An exception here stops the post, so a row without a code, or with a forbidden new one, does
    // not join the batch.
    qryIntMan.beforePost.set([](db::Dataset &d) {
        const QString ordem = d.fieldByName(QStringLiteral("Ordem")).asString().trimmed();
        if (ordem.isEmpty())
            throw EErro(QStringLiteral("Informe o código da intervenção (uma letra ou um algarismo)"));
        // the code is what plans and orders keep
        if (d.state() == db::DatasetState::Edit && d.fieldByName(QStringLiteral("Ordem")).oldValue().toString().trimmed() != ordem
            && !UsosDoTipoDeIntervencao(d.fieldByName(QStringLiteral("Ordem")).oldValue().toString()).isEmpty())
            throw EErro(QString::fromUtf8("O código de uma intervenção em uso não pode ser alterado"));
        // A box nobody touched leaves its field blank; it is stored as N, so the column holds one
        // of the two check box values.
        for (const char *campo : {"Compartimento", "Parada"})
            if (d.fieldByName(QString::fromLatin1(campo)).asString().trimmed().isEmpty())
                d.fieldByName(QString::fromLatin1(campo)).setValue(QStringLiteral("N"));
    });
    // Refuses the delete before the row leaves the dataset and names the places found, as in
    // "planos de intervenção, ordens de serviço".
    qryIntMan.beforeDelete.set([](db::Dataset &d) {
        const QString ordem = d.fieldByName(QStringLiteral("Ordem")).asString();
        if (const QStringList usos = UsosDoTipoDeIntervencao(ordem); !usos.isEmpty())
            throw EErro(QString::fromUtf8("A intervenção %1 não pode ser excluída porque está em uso: %2").arg(ordem.trimmed(), usos.join(QStringLiteral(", "))));
    });
    // The posted row may bring a new kind, so the list is rebuilt before the page is told of the
    // change.
    qryIntMan.afterPost.set([this](db::Dataset &) {
        AtualizarQueryTipo();
        if (AoAlterar)
            AoAlterar();
    });
    // A deleted row may have been the last with its kind, which then drops out of the list unless
    // it is stored or one of the fixed three.
    qryIntMan.afterDelete.set([this](db::Dataset &) {
        AtualizarQueryTipo();
        if (AoAlterar)
            AoAlterar();
    });
    // Tells the page once a row enters edit or insert, without waiting for its post.
    dtsIntMan.onStateChange.set([this](db::DataSource &f) {
        if (f.dataset() && editando(*f.dataset()) && AoAlterar)
            AoAlterar();
    });
}

// Builds the list from the database and then adds the kinds found in the grid's own rows, because
// the query cannot see what has not been applied.
void TEdicaoIntMan::AtualizarQueryTipo()
{
    if (!ModuloDados)
        return;
    // the kinds typed and not yet applied are offered too
    QStringList tipos;
    qryTipo.close();
    qryTipo.open();
    for (qryTipo.first(); !qryTipo.eof(); qryTipo.next())
        tipos << qryTipo.field(0).asString();
    // The walk moves the dataset's current row, so the position is marked and the grid is held
    // still meanwhile.
    if (qryIntMan.isActive()) {
        const db::Bookmark marca = qryIntMan.bookmark();
        qryIntMan.disableControls();
        // The comparison minds upper and lower case, so "revisão" typed beside "Revisão" gives two
        // entries.
        for (qryIntMan.first(); !qryIntMan.eof(); qryIntMan.next())
            if (const QString t = qryIntMan.fieldByName(QStringLiteral("Tipo")).asString(); !t.trimmed().isEmpty() && !tipos.contains(t))
                tipos << t;
        // The marked row may no longer be there, so the bookmark is tested before the jump.
        if (qryIntMan.bookmarkValid(marca))
            qryIntMan.gotoBookmark(marca);
        qryIntMan.enableControls();
    }
    // Kinds from pending rows were added at the end, so the whole list is sorted again.
    tipos.sort(Qt::CaseInsensitive);
    cbxTipo->DefinirItens(tipos);
}

// Starts over from the stored rows. The kind list comes second because it also reads the rows just
// opened.
void TEdicaoIntMan::Carregar()
{
    if (!ModuloDados)
        return;
    qryIntMan.close();
    qryIntMan.open();
    AtualizarQueryTipo();
}

void TEdicaoIntMan::Aplicar()
{
    if (!qryIntMan.isActive())
        return;
    TAmpulheta ampulheta;
    // A row still being typed is not in the batch yet. Posting it runs the beforePost checks, and
    // a refusal there ends the apply before anything is sent.
    if (editando(qryIntMan))
        qryIntMan.post();
    qryIntMan.applyUpdates();
}

TEdicaoSeqMan::TEdicaoSeqMan(QWidget *dono)
    : QWidget(dono)
{
    setObjectName(QStringLiteral("EdicaoSeqMan"));
    intManNaEmpresa(qryNomes, db::LockType::ReadOnly);
    qryNomes.setSql(QStringLiteral("select distinct Nome from SeqMan order by Nome"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Nome"), this);
    cbxNome = new QComboBox(this);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    cbxNome->setEditable(true);
    // Typing a name and pressing Enter must not add it to the list; the list holds names read from
    // the database.
    cbxNome->setInsertPolicy(QComboBox::NoInsert);
    cbxNome->lineEdit()->setMaxLength(20);
    rotulo->setBuddy(cbxNome);
    linha->addWidget(rotulo);
    linha->addWidget(cbxNome, 1);
    raiz->addLayout(linha);
    auto *grades = new QHBoxLayout;
    grdSeqMan = new TGradeEdicao(this);
    grdSeqMan->setObjectName(QStringLiteral("grdSeqMan"));
    grdSeqMan->setSelected({QStringLiteral("Intervalo\t10\tIntervalo")});
    grdSeqManProg = new TGradeEdicao(this);
    grdSeqManProg->setObjectName(QStringLiteral("grdSeqManProg"));
    grdSeqManProg->setSelected({QString::fromUtf8("Progressão\t10\tProgressão"), QString::fromUtf8("Sequencia\t10\tSequência")});
    grades->addWidget(grdSeqMan);
    grades->addWidget(grdSeqManProg);
    raiz->addLayout(grades);
    // Fires on each keystroke too: typing ABC passes through A, AB and ABC, and each gets its own
    // entry in sequencias_. Entries without rows have nothing to send on apply.
    connect(cbxNome, &QComboBox::currentTextChanged, this, [this](const QString &nome) { cbxNomeChange(nome); });
}

// Looks the name up trimmed and in capitals, so "óleo" and " ÓLEO " share one entry, and opens the
// datasets at the first request. The first spelling is the one queried and written to the rows.
// The pointer holds until Carregar empties the map.
TEdicaoSeqMan::TSequencia *TEdicaoSeqMan::Sequencia(const QString &nome)
{
    const QString chave = nome.trimmed().toUpper();
    auto &s = sequencias_[chave];
    if (!s) {
        s = std::make_unique<TSequencia>();
        AbrirSequencia(*s, nome.trimmed());
    }
    return s.get();
}

// Gives the pair its statements, checks and change notice before opening it. The name is copied
// into the handlers because they run long after this call returns.
void TEdicaoSeqMan::AbrirSequencia(TSequencia &s, const QString &nome)
{
    intManNaEmpresa(s.qrySeqMan, db::LockType::BatchOptimistic);
    intManNaEmpresa(s.qrySeqManProg, db::LockType::BatchOptimistic);
    s.qrySeqMan.setSql(QStringLiteral("select * from SeqMan where Nome = :Nome order by Nome, Intervalo"));
    s.qrySeqManProg.setSql(QStringLiteral("select * from SeqManProg where Tipo = :Nome order by Tipo, Ordem"));
    s.qrySeqMan.paramByName(QStringLiteral("Nome")).setValue(nome);
    s.qrySeqManProg.paramByName(QStringLiteral("Nome")).setValue(nome);
    s.qrySeqMan.beforePost.set([nome](db::Dataset &d) {
        const db::Field &intervalo = d.fieldByName(QStringLiteral("Intervalo"));
        if (intervalo.isNull() || intervalo.asInteger() <= 0)
            throw EErro(QStringLiteral("O intervalo de uma sequência é um número maior que zero"));
        // The grid has no column for the name, so the row gets it here.
        d.fieldByName(QStringLiteral("Nome")).setValue(nome);
    });
    // a step is the sequence's, numbered after the steps it has
    s.qrySeqManProg.beforePost.set([nome, &s](db::Dataset &d) {
        // In this table the sequence's name is kept in Tipo, the field the select above filters
        // on.
        d.fieldByName(QStringLiteral("Tipo")).setValue(nome);
        const db::Field &progressao = d.fieldByName(QString::fromUtf8("Progressão"));
        const db::Field &sequencia = d.fieldByName(QStringLiteral("Sequencia"));
        if (progressao.isNull() || sequencia.isNull() || sequencia.asInteger() <= 0)
            throw EErro(QString::fromUtf8("Informe a progressão e a sequência (maior que zero) do passo"));
        // Only a step without a number takes one, so an edited step keeps its place. With steps 1,
        // 2 and 5 stored, UltimaOrdem is 5 and the next step becomes 6; gaps are not filled.
        if (d.fieldByName(QStringLiteral("Ordem")).isNull())
            d.fieldByName(QStringLiteral("Ordem")).setValue(++s.UltimaOrdem);
    });
    for (db::DataSource *f : {&s.dtsSeqMan, &s.dtsSeqManProg})
        f->onStateChange.set([this, f](db::DataSource &) {
            if (f->dataset() && editando(*f->dataset()) && AoAlterar)
                AoAlterar();
        });
    if (ModuloDados) {
        s.qrySeqMan.open();
        s.qrySeqManProg.open();
        // Finds the highest stored number, from which new steps go on counting; it stays 0 for a
        // new name, whose first step is 1.
        for (s.qrySeqManProg.first(); !s.qrySeqManProg.eof(); s.qrySeqManProg.next())
            s.UltimaOrdem = std::max(s.UltimaOrdem, s.qrySeqManProg.fieldByName(QStringLiteral("Ordem")).asInteger());
        // The walk ended past the last row, and the grid should open on the first.
        s.qrySeqManProg.first();
    }
}

// Posts the row under edit in either grid before the grids move to another name. If a check
// refuses it, the exception leaves nome_ and the grids on the old sequence.
void TEdicaoSeqMan::cbxNomeChange(const QString &nome)
{
    for (TGradeEdicao *g : {grdSeqMan, grdSeqManProg})
        if (g->dataset() && editando(*g->dataset()))
            g->dataset()->post();
    nome_ = nome.trimmed();
    // A blank name shows empty grids and makes no entry in the map.
    if (nome_.isEmpty()) {
        grdSeqMan->setDataSource(nullptr);
        grdSeqManProg->setDataSource(nullptr);
        return;
    }
    TSequencia *s = Sequencia(nome_);
    grdSeqMan->setDataSource(&s->dtsSeqMan);
    grdSeqManProg->setDataSource(&s->dtsSeqManProg);
}

void TEdicaoSeqMan::Carregar()
{
    if (!ModuloDados)
        return;
    // The grids point at data sources that live inside the map's entries, so they are detached
    // before clear destroys those.
    grdSeqMan->setDataSource(nullptr);
    grdSeqManProg->setDataSource(nullptr);
    sequencias_.clear();
    qryNomes.close();
    qryNomes.open();
    // Clearing and filling the box would fire currentTextChanged for passing texts, so signals are
    // held back and cbxNomeChange is called once by hand at the end.
    const QSignalBlocker b(cbxNome);
    cbxNome->clear();
    for (qryNomes.first(); !qryNomes.eof(); qryNomes.next())
        cbxNome->addItem(qryNomes.field(0).asString().trimmed());
    cbxNome->setCurrentIndex(cbxNome->count() > 0 ? 0 : -1);
    cbxNomeChange(cbxNome->currentText());
}

// Posts the open rows of every sequence before sending any, so a row that fails its check stops
// the apply while nothing has gone to the database.
void TEdicaoSeqMan::Aplicar()
{
    TAmpulheta ampulheta;
    // every name's pending rows, the intervals first
    for (auto &[chave, s] : sequencias_)
        for (db::Dataset *d : {&s->qrySeqMan, &s->qrySeqManProg})
            if (editando(*d))
                d->post();
    for (auto &[chave, s] : sequencias_)
        s->qrySeqMan.applyUpdates();
    for (auto &[chave, s] : sequencias_)
        s->qrySeqManProg.applyUpdates();
    // The name list is read again to take in names just applied. The text is put back with signals
    // blocked, so the grids stay on the sequence they show.
    const QString nome = nome_;
    qryNomes.close();
    qryNomes.open();
    const QSignalBlocker b(cbxNome);
    cbxNome->clear();
    for (qryNomes.first(); !qryNomes.eof(); qryNomes.next())
        cbxNome->addItem(qryNomes.field(0).asString().trimmed());
    cbxNome->setEditText(nome);
}

// The page calls these functions with its panel and a change callback. The panel becomes the Qt
// parent, and the cast gives the page the editor interface, which is the second base and not the
// widget pointer itself.
void RegistrarEditoresDaManutencao()
{
    RegistrarEditorDaPaginaManutencao(QStringLiteral("pnlIntMan"), [](QWidget *painel, std::function<void()> alterado) {
        auto *e = new TEdicaoIntMan(painel);
        e->AoAlterar = std::move(alterado);
        return static_cast<TEditorDaPaginaManutencao *>(e);
    });
    RegistrarEditorDaPaginaManutencao(QStringLiteral("pnlSeqMan"), [](QWidget *painel, std::function<void()> alterado) {
        auto *e = new TEdicaoSeqMan(painel);
        e->AoAlterar = std::move(alterado);
        return static_cast<TEditorDaPaginaManutencao *>(e);
    });
}

// Left alone, Qt would delete the child widgets in the QWidget destructor, which runs after the
// members are gone.
TEdicaoIntMan::~TEdicaoIntMan()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Here the datasets sit in the entries of sequencias_, a member destroyed before the QWidget base.
TEdicaoSeqMan::~TEdicaoSeqMan()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}
