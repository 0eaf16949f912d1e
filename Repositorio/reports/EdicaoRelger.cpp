/*
 * Edits the RELGER record of a user-defined report: its number, title, kind, SELECT statement,
 * parameters and stored model. Plain controls are tied to the record by field links, and the
 * chosen kind decides which parts of the window can be used. Before a record is saved, pending
 * input is pushed into the fields and a statement, if there is one, is checked and run once with
 * null parameters. EditarRelger opens the window for a menu routine, finds the report through the
 * id in the routine's parameters, and writes the saved number back there once the window is
 * accepted.
 */
#include "Repositorio/reports/EdicaoRelger.h"
#include "Repositorio/reports/FonteFixa.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/dialogos/EdicaoSerie.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/EdicaoDeModelo.h"
#include "Repositorio/reports/RelatorioSQL.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

// The first text is what the operator reads, the second is what goes into VERSAO.
// AtualizarControles and lblEditarModeloClick compare against the second, so changing one here
// means changing it there and in the stored rows.
const TTipoDeRelger TiposDeRelger[4] = {
    {"Padrão - Com parâmetros, filtros e opções de impressão", "DBX estendida"},
    {"Direta - Só com a tela de parâmetros", "DBX"},
    {"Listagem (fr3) - OBSOLETA, não criar novos relatórios", "Fastreport 3"},
    {"Listagem (fr) - OBSOLETA, não criar novos relatórios", "Fastreport"},
};

namespace {

const QString RecusaDoRelger =
    QStringLiteral("O comando de um relatório deve ser um único comando SELECT, que apenas lê dados");

// Tipo is picked from its letters and Like is a check box kept as "S" or "N".
class TDelegadoParametros : public QStyledItemDelegate {
public:
    TDelegadoParametros(TGradeEdicao *grade) : QStyledItemDelegate(grade), grade_(grade) {}

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        // The editor is chosen by field name and not by column position, so the grid's columns can
        // be reordered freely.
        const QString campo = NomeDoCampo(indice);
        if (campo == u"tipo") {
            auto *c = new QComboBox(pai);
            c->addItems({QStringLiteral("C"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("D")});
            return c;
        }
        if (campo == u"like")
            return new QCheckBox(pai);
        if (campo == u"valoresassumidos")
            return editorDeSerie(pai, indice);
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QString texto = indice.data(Qt::EditRole).toString().trimmed();
        // The series editor is a plain container widget, so it is recognised by its named child
        // before the casts are tried. Its text is shown untrimmed, exactly as stored.
        if (auto *serie = editor->findChild<QLineEdit *>(QStringLiteral("edtValoresAssumidos")))
            serie->setText(indice.data(Qt::EditRole).toString());
        else if (auto *c = qobject_cast<QComboBox *>(editor))
            c->setCurrentIndex(std::max(0, c->findText(texto.toUpper())));
        else if (auto *k = qobject_cast<QCheckBox *>(editor))
            k->setChecked(texto.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0);
        else
            QStyledItemDelegate::setEditorData(editor, indice);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // Same order of tests as setEditorData, since both must recognise the same editors.
        // Committing a check box writes a letter even over a blank cell, which then holds "N" if
        // the box is clear.
        if (auto *serie = editor->findChild<QLineEdit *>(QStringLiteral("edtValoresAssumidos")))
            modelo->setData(indice, serie->text(), Qt::EditRole);
        else if (auto *c = qobject_cast<QComboBox *>(editor))
            modelo->setData(indice, c->currentText(), Qt::EditRole);
        else if (auto *k = qobject_cast<QCheckBox *>(editor))
            modelo->setData(indice, k->isChecked() ? QStringLiteral("S") : QStringLiteral("N"), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

private:
    // The values a parameter may take: typed in the cell, or edited element by element in
    // "Elementos da série" from its button, which writes the row's field.
    QWidget *editorDeSerie(QWidget *pai, const QModelIndex &indice) const
    {
        auto *caixa = new QWidget(pai);
        auto *linha = new QLineEdit(caixa);
        linha->setObjectName(QStringLiteral("edtValoresAssumidos"));
        linha->setFrame(false);
        auto *botao = new QToolButton(caixa);
        botao->setObjectName(QStringLiteral("btnValoresAssumidos"));
        botao->setText(QStringLiteral("..."));
        auto *l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(linha, 1);
        l->addWidget(botao);
        // The grid gives the focus to the container; the proxy passes it on, so typing goes
        // straight into the line edit.
        caixa->setFocusProxy(linha);
        const int coluna = indice.column();
        // The grid may destroy the cell editor while the dialog is open; QPointer then turns null
        // instead of dangling.
        QPointer<QLineEdit> editor(linha);
        // With the container as context object, the connection ends when the cell editor is
        // destroyed.
        QObject::connect(botao, &QToolButton::clicked, caixa, [this, coluna, editor] {
            ExecutarProtegido(grade_->window(), QStringLiteral("TEdicaoRelger::edtValoresAssumidosDropDown"), [&] {
                db::Field *campo = grade_->fieldAtColumn(coluna);
                if (!campo || !editor)
                    return;
                QString texto = editor->text();
                // The dialog works on a copy of the text, so giving up leaves both the cell and
                // the field as they were.
                if (!EditarSerie(texto, 99, campo->size(), u','))
                    return;
                db::Dataset &d = campo->dataset();
                if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
                    d.edit();
                campo->setValue(texto);
                // Tested again, because putting the row in edit and writing the field can make the
                // grid drop its editor.
                if (editor)
                    editor->setText(texto);
            });
        });
        return caixa;
    }

    QString NomeDoCampo(const QModelIndex &indice) const
    {
        db::Field *f = grade_->fieldAtColumn(indice.column());
        // A column without a field gives an empty name, which matches none of the special cases
        // and leads to the standard editor.
        return f ? f->fieldName().toLower() : QString();
    }
    TGradeEdicao *grade_;
};

}

// Controls are built first, then the links that tie them to the record, then the queries. Opening
// comes near the end because it sends values through those links to controls that must already
// exist.
TEdicaoRelger::TEdicaoRelger(QWidget *dono) : TEdicaoBase(dono, false)
{
    setObjectName(QStringLiteral("EdicaoRelger"));
    setWindowTitle(QStringLiteral("Relatórios: Agregar"));
    resize(640, 460);

    auto *campos = new QFormLayout;
    lblNumero = new QLabel(QStringLiteral("Número"), this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    chvNumero = new TDBChave(this);
    chvNumero->setObjectName(QStringLiteral("chvNumero"));
    chvNumero->DefinirDataSource(&dtsTabelaEdicao);
    chvNumero->SearchField = QStringLiteral("NUMERO");
    chvNumero->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    campos->addRow(lblNumero, chvNumero);

    lblTitulo = new QLabel(QStringLiteral("Título"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    edtTitulo = new TDBEdicao(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->DefinirDataSource(&dtsTabelaEdicao);
    edtTitulo->DefinirDataField(QStringLiteral("TITULO"));
    campos->addRow(lblTitulo, edtTitulo);

    lblVersao = new QLabel(QStringLiteral("Impressão"), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    edtVersao = new QComboBox(this);
    edtVersao->setObjectName(QStringLiteral("edtVersao"));
    for (const TTipoDeRelger &t : TiposDeRelger)
        edtVersao->addItem(QString::fromUtf8(t.legenda), QString::fromUtf8(t.valor));
    // No kind is selected until a record brings one, so a new report does not silently get the
    // first.
    edtVersao->setCurrentIndex(-1);
    campos->addRow(lblVersao, edtVersao);
    AreaCliente()->addLayout(campos);

    pgcComplemento = new QTabWidget(this);
    pgcComplemento->setObjectName(QStringLiteral("pgcComplemento"));
    tbsSQL = new QWidget;
    tbsSQL->setObjectName(QStringLiteral("tbsSQL"));
    auto *ls = new QVBoxLayout(tbsSQL);
    edtComandoSQL = new QPlainTextEdit(tbsSQL);
    edtComandoSQL->setObjectName(QStringLiteral("edtComandoSQL"));
    edtComandoSQL->setFont(FonteDePassoFixo());
    edtComandoSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    ls->addWidget(edtComandoSQL);
    pgcComplemento->addTab(tbsSQL, QStringLiteral("SQL"));

    tbsParametros = new QWidget;
    tbsParametros->setObjectName(QStringLiteral("tbsParametros"));
    auto *lp = new QVBoxLayout(tbsParametros);
    grdRELGERParams = new TGradeEdicao(tbsParametros);
    grdRELGERParams->setObjectName(QStringLiteral("grdRELGERParams"));
    grdRELGERParams->setUseDatasetFields(false);
    grdRELGERParams->setSelected({QStringLiteral("Ordem\t5\tOrdem\tF"), QStringLiteral("Legenda\t20\tLegenda\tF"),
                                  QStringLiteral("Nome\t15\tNome\tF"), QStringLiteral("Tipo\t4\tTipo\tF"),
                                  QStringLiteral("Tamanho\t7\tTamanho\tF"), QStringLiteral("Padrão\t15\tPadrão\tF"),
                                  QStringLiteral("LookupQuery\t20\tLookup query\tF"),
                                  QStringLiteral("ValoresAssumidos\t20\tValores assumidos\tF"),
                                  QStringLiteral("Like\t4\tLike\tF")});
    // The delegate becomes a child of the grid, which deletes it; setItemDelegate itself does not
    // take ownership.
    grdRELGERParams->setItemDelegate(new TDelegadoParametros(grdRELGERParams));
    grdRELGERParams->setDataSource(&dtsRELGERParams);
    lp->addWidget(grdRELGERParams);
    pgcComplemento->addTab(tbsParametros, QStringLiteral("Parâmetros"));
    AreaCliente()->addWidget(pgcComplemento, 1);

    auto *linhaModelo = new QHBoxLayout;
    lblEditarModelo = new QPushButton(QStringLiteral("Editar &modelo"), this);
    lblEditarModelo->setObjectName(QStringLiteral("lblEditarModelo"));
    lblEditarModelo->setAutoDefault(false);
    linhaModelo->addWidget(lblEditarModelo);
    linhaModelo->addStretch(1);
    AreaCliente()->addLayout(linhaModelo);
    connect(lblEditarModelo, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoRelger::lblEditarModeloClick"), [this] { lblEditarModeloClick(); }));

    // QPlainTextEdit knows nothing of datasets, so a link with a reader and a writer connects it
    // to COMANDOSQL.
    ligacaoComando_ = new ui::FieldLink(edtComandoSQL);
    ligacaoComando_->setAccess({[this] { return edtComandoSQL->toPlainText(); },
                                [this](const QString &texto) {
                                    // Loading a record must not look like typing: unblocked,
                                    // textChanged would put the row in edit. The blocked signal
                                    // would also have refreshed the controls, hence the explicit
                                    // call below.
                                    const QSignalBlocker b(edtComandoSQL);
                                    edtComandoSQL->setPlainText(texto);
                                    AtualizarControles();
                                }});
    ligacaoComando_->setDataSource(&dtsTabelaEdicao);
    ligacaoComando_->setFieldName(QStringLiteral("COMANDOSQL"));
    connect(edtComandoSQL, &QPlainTextEdit::textChanged, this, [this] {
        // Typing puts the row in edit and marks the link as modified only if the edit is accepted;
        // the text itself reaches the field later, through updateRecord.
        if (ligacaoComando_->active() && ligacaoComando_->edit())
            ligacaoComando_->setModified();
        AtualizarControles();
    });

    ligacaoVersao_ = new ui::FieldLink(edtVersao);
    ligacaoVersao_->setAccess({[this] { return VersaoEscolhida(); },
                               [this](const QString &valor) {
                                   const QSignalBlocker b(edtVersao);
                                   // Stored kinds are matched without regard to case or outer
                                   // blanks, so "fastreport 3 " finds its entry. An unknown or
                                   // empty value leaves nothing selected.
                                   int indice = -1;
                                   for (int i = 0; i < edtVersao->count(); ++i)
                                       if (edtVersao->itemData(i).toString().compare(valor.trimmed(), Qt::CaseInsensitive) == 0)
                                           indice = i;
                                   edtVersao->setCurrentIndex(indice);
                                   AtualizarControles();
                               }});
    ligacaoVersao_->setDataSource(&dtsTabelaEdicao);
    ligacaoVersao_->setFieldName(QStringLiteral("VERSAO"));
    // `activated` is emitted only when the operator picks an entry, not when the link sets the
    // index.
    connect(edtVersao, &QComboBox::activated, this, [this](int indice) { EscolherVersao(indice); });

    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from RELGER"), QStringLiteral("where NUMERO=:CHAVE")});
    db::Param &chave = TabelaEdicao.paramByName(QStringLiteral("CHAVE"));
    chave.setType(db::FieldType::Integer);
    chave.setDirection(db::ParamDirection::Input);
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumRELGER;1"));

    qryRELGERParams.setTag(0);
    qryRELGERParams.setLockType(db::LockType::BatchOptimistic);
    qryRELGERParams.setSql(QStringLiteral("select * from RELGERParams where idRELGER=:NUMERO order by Ordem"));
    qryRELGERParams.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryRELGERParams.afterOpen.set([this](db::Dataset &d) { DoAfterOpen(d); });
    // The query's NUMERO parameter has the name of the master's key column, so the parameter rows
    // follow the current report.
    qryRELGERParams.setMasterSource(&dtsTabelaEdicao);
    AdicionarComponente(dtsRELGERParams);
    AdicionarComponente(qryRELGERParams);

    qryPrgAgr.setSql(QStringLiteral("select * from PrgAgr where idPrgAgr=:idPrgAgr"));
    qryPrgAgr.setLockType(db::LockType::Optimistic);
    db::Param &rotina = qryPrgAgr.paramByName(QStringLiteral("idPrgAgr"));
    rotina.setType(db::FieldType::Integer);
    rotina.setDirection(db::ParamDirection::Input);
    AdicionarComponente(dtsPrgAgr);
    AdicionarComponente(qryPrgAgr);

    // A report may take long to read: its test waits for it.
    qryTeste.setLockType(db::LockType::ReadOnly);
    qryTeste.setCommandTimeout(0);
    AdicionarComponente(qryTeste);

    // Without the data module the three queries are left with no connection.
    if (ModuloDados) {
        qryRELGERParams.setConnection(&ModuloDados->Empresa);
        qryPrgAgr.setConnection(&ModuloDados->Empresa);
        qryTeste.setConnection(&ModuloDados->Empresa);
    }
    // Chained rather than set, so a handler already on the event keeps running. Moving to another
    // record can change the kind and thus what is enabled.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarControles(); });

    chvNumero->Loaded();
    edtTitulo->Loaded();
    // The master opens before its parameter rows, which depend on its current record.
    TabelaEdicao.open();
    qryRELGERParams.open();
    Inicializar();
    edtComandoSQL->installEventFilter(this);
    AtualizarControles();
}

QString TEdicaoRelger::VersaoEscolhida() const
{
    // Gives the value to be stored, not the visible legend, and an empty string when nothing is
    // selected.
    return edtVersao->currentIndex() < 0 ? QString() : edtVersao->currentData().toString();
}

bool TEdicaoRelger::AbaDeParametrosVisivel() const
{
    // A hidden tab stays inside the tab widget, so indexOf still finds it; a removed one would
    // give -1 here and in AtualizarControles.
    return pgcComplemento->isTabVisible(pgcComplemento->indexOf(tbsParametros));
}

void TEdicaoRelger::EscolherVersao(int)
{
    // The index is not needed, because the link reads the combo itself. Unlike the statement, the
    // choice is written to the field at once.
    if (ligacaoVersao_->active() && ligacaoVersao_->edit()) {
        ligacaoVersao_->setModified();
        ligacaoVersao_->updateRecord();
    } else {
        // the row cannot change: the combo goes back to what it holds
        ligacaoVersao_->reset();
    }
    AtualizarControles();
}

void TEdicaoRelger::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    // Until these three controls exist, only the base class's part is done.
    if (!pgcComplemento || !lblEditarModelo || !edtComandoSQL)
        return;
    const QString versao = VersaoEscolhida();
    // Compared without case, as when the record is loaded, so both places agree on the kind.
    auto eh = [&versao](const char *valor) { return versao.compare(QLatin1String(valor), Qt::CaseInsensitive) == 0; };
    const int aba = pgcComplemento->indexOf(tbsParametros);
    if (eh("DBX estendida") || eh("DBX")) {
        pgcComplemento->setEnabled(true);
        // Shown again explicitly, since a Fastreport kind selected earlier may have hidden it.
        pgcComplemento->setTabVisible(aba, true);
        lblEditarModelo->setEnabled(true);
    } else if (eh("Fastreport 3")) {
        pgcComplemento->setEnabled(true);
        pgcComplemento->setTabVisible(aba, false);
        // without a statement the stored model is the whole report
        lblEditarModelo->setEnabled(edtComandoSQL->toPlainText().trimmed().isEmpty());
    } else if (eh("Fastreport")) {
        pgcComplemento->setEnabled(true);
        pgcComplemento->setTabVisible(aba, false);
        lblEditarModelo->setEnabled(false);
    } else {
        // With no kind selected or an unknown one, everything is disabled, but the parameters tab
        // stays visible or hidden as the previous kind left it.
        pgcComplemento->setEnabled(false);
        lblEditarModelo->setEnabled(false);
    }
}

void TEdicaoRelger::AntesDeGravarRegistro()
{
    TAmpulheta ampulheta;
    // What is still in the controls counts.
    ligacaoComando_->updateRecord();
    ligacaoVersao_->updateRecord();
    if (edtTitulo->Link())
        edtTitulo->Link()->updateRecord();
    // Closing the cell editor hands its text to the row before GravarEdicaoGrade deals with that
    // row. The Insert test must come after both, or a row whose last cell was still being typed
    // would be cancelled.
    grdRELGERParams->FecharEditor();
    GravarEdicaoGrade(*grdRELGERParams);
    // A row added and left blank is no parameter.
    if (qryRELGERParams.state() == db::DatasetState::Insert)
        qryRELGERParams.cancel();

    const QString comando = TabelaEdicao.fieldByName(QStringLiteral("COMANDOSQL")).asString().trimmed();
    // An empty statement is accepted without a test: in a "Fastreport 3" report the stored model
    // can be the whole report.
    if (comando.isEmpty())
        return;
    // The statement runs for every operator who opens the report: it is checked before it
    // runs even once.
    VerificarSelectUnico(comando, RecusaDoRelger);
    // The query may still hold an earlier test, so it is closed before it gets another statement.
    qryTeste.close();
    qryTeste.setSql(comando);
    // Every parameter NULL, typed by its row: the statement must accept that.
    AtribuirParametrosDoRelger(qryTeste, qryRELGERParams, QString());
    // Declared before the open, so the query is closed on every way out, also when opening fails.
    const db::CloseOnExit fechar(qryTeste);
    // Opening makes the server run the statement, so a wrong table or column name shows up now and
    // not when the report is used. The rows are not read here.
    qryTeste.open();
}

void TEdicaoRelger::AposIncluir()
{
    AposAlterar();
}

void TEdicaoRelger::AposAlterar()
{
    // The number is kept for EditarRelger, which needs it after the window has closed; with no
    // current record the earlier value stays.
    if (TabelaEdicao.isActive() && !TabelaEdicao.isEmpty())
        NumeroGravado = TabelaEdicao.fieldByName(QStringLiteral("NUMERO")).asInteger();
}

void TEdicaoRelger::lblEditarModeloClick()
{
    TAmpulheta ampulheta;
    db::Field &modelo = TabelaEdicao.fieldByName(QStringLiteral("MODELO"));
    const QString titulo = TabelaEdicao.fieldByName(QStringLiteral("TITULO")).asString();
    const QString versao = VersaoEscolhida();
    // This kind has its model edited directly in the field, with no statement or parameters. The
    // other kinds need the report built from both, as done below.
    if (versao.compare(QLatin1String("Fastreport 3"), Qt::CaseInsensitive) == 0) {
        EditarModeloFrp3(modelo, titulo);
        return;
    }
    // Working on the report may move the parameter query, so the row the operator was on is
    // remembered.
    const db::Bookmark onde = qryRELGERParams.isActive() ? qryRELGERParams.bookmark() : db::Bookmark();
    // Declared before the report, so it is destroyed after it and nothing moves the query once the
    // row is restored. A closed query or a bookmark that is no longer valid is left alone.
    struct Restaurar {
        db::Dataset &d;
        db::Bookmark b;
        ~Restaurar()
        {
            if (d.isActive() && d.bookmarkValid(b))
                d.gotoBookmark(b);
        }
    } restaurar{qryRELGERParams, onde};
    TRelatorioSQLcomFr relatorio(this);
    relatorio.DefinirBanco(&ModuloDados->Empresa);
    // The statement comes from the editor and not from the field, so text not yet saved already
    // counts.
    relatorio.EditarModelo(modelo, titulo, edtComandoSQL->toPlainText(), &qryRELGERParams,
                           TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).asString());
}

bool TEdicaoRelger::eventFilter(QObject *objeto, QEvent *evento)
{
    // Inside the statement Enter breaks the line: the window does not see its keys.
    if (objeto == edtComandoSQL && evento->type() == QEvent::KeyPress)
        return false;
    return TEdicaoBase::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------------

namespace {

// The comma text with the pair `nome` set to `valor`; the other pairs stay as they were.
QString DefinirPar(const QString &texto, const QString &nome, const QString &valor)
{
    QStringList pares = LerCommaText(texto);
    // The equals sign is part of the prefix, so setting "id" leaves "idade=5" alone. With 12,
    // "id=3,tela=1" becomes "id=12,tela=1".
    const QString prefixo = nome + u'=';
    bool achou = false;
    for (QString &par : pares)
        if (par.startsWith(prefixo, Qt::CaseInsensitive)) {
            par = prefixo + valor;
            achou = true;
        }
    if (!achou)
        pares.append(prefixo + valor);
    return MontarCommaText(pares);
}

}

bool EditarRelger(int idPrgAgr, QWidget *dono)
{
    // The result is false only when the window is not accepted; an unknown routine raises an error
    // before the window is shown.
    auto editor = std::make_unique<TEdicaoRelger>(dono ? dono : static_cast<QWidget *>(ui::mainWindow()));
    // The unique_ptr owns the window, and its fields are still read after it closes, so it must
    // not delete itself on closing.
    editor->LiberarAoFechar = false;
    editor->qryPrgAgr.close();
    editor->qryPrgAgr.paramByName(QStringLiteral("idPrgAgr")).setValue(idPrgAgr);
    editor->qryPrgAgr.open();
    if (editor->qryPrgAgr.isEmpty())
        throw EErro(QStringLiteral("A rotina %1 não foi encontrada").arg(idPrgAgr));

    // This reference is used again after the modal run, so qryPrgAgr has to stay open on the same
    // row until then.
    db::Field &parametros = editor->qryPrgAgr.fieldByName(QStringLiteral("Parametros"));
    bool ok = false;
    // "id=12" gives 12. A missing, empty or non-numeric id gives 0, and zero or less starts a new
    // report.
    int numero = ObterValorDeParametro(QStringLiteral("id"), parametros.asString()).trimmed().toInt(&ok);
    if (!ok)
        numero = 0;
    if (numero > 0) {
        editor->setWindowTitle(QStringLiteral("Relatório: Edição"));
        // Interativo is off only while the record is looked up by code, and then gets back the
        // value it had.
        const bool interativo = editor->Interativo;
        editor->Interativo = false;
        editor->DefinirTextoDaChave(QString::number(numero));
        editor->BuscarRegistroDaChave();
        editor->Interativo = interativo;
        editor->AtualizarControles();
    } else {
        editor->setWindowTitle(QStringLiteral("Novo relatório"));
    }
    editor->btnCancelar->setText(QStringLiteral("Cancelar"));
    editor->setWindowFlags(editor->windowFlags() | Qt::WindowMinimizeButtonHint);
    if (QWidget *pai = editor->parentWidget())
        editor->move(pai->geometry().center() - editor->rect().center());

    if (ui::runModal(editor.get()) != int(ui::ModalResult::Ok))
        return false;
    // A report never saved has no number to give the routine.
    int gravado = editor->NumeroGravado;
    // A window accepted without a save in this run leaves NumeroGravado unset. The record's own
    // number is then used, but only at rest in Browse, since a row still being inserted or edited
    // is not yet stored.
    if (gravado <= 0 && editor->TabelaEdicao.isActive() && editor->TabelaEdicao.state() == db::DatasetState::Browse
        && !editor->TabelaEdicao.isEmpty())
        gravado = editor->TabelaEdicao.fieldByName(QStringLiteral("NUMERO")).asInteger();
    if (gravado > 0) {
        // The routine is touched only here, after acceptance and with a valid number; otherwise
        // its parameters stay as they were, although the result is still true.
        editor->qryPrgAgr.edit();
        parametros.setValue(DefinirPar(parametros.asString(), QStringLiteral("id"), QString::number(gravado)));
        editor->qryPrgAgr.post();
    }
    return true;
}
