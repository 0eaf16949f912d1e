/*
 * Shows the FormAgr rows of one customised screen in three grids and writes each accepted change
 * straight to the database. Carregar fills a grid and puts the row's id on its cells. A typed
 * Ordem, or a Fonte set by EditarFonte, is stored by the cell-change slot AoMudarCelula, while
 * EditarParametros and ExcluirLinha go to the database themselves. carregando_ marks changes made
 * by the code so that the slot ignores them; alterado_ remembers that something was stored, so
 * that done can say the screen must be reopened. Closing the window takes nothing back.
 */
#include "Repositorio/custom/EdicaoFormAgrModificacoes.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/custom/EdicaoListaValores.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/ModalResult.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Components.h"
#include "platform/ui/Properties.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The columns of a tab: their FormAgr column, title share and whether they are typed in.
struct TColunaDaModificacao {
    // Serves both as the FormAgr column and as the title in the grid. The code finds cells by the
    // title and AoMudarCelula passes it to the update, so a title cannot be reworded alone.
    const char *nome;
    // Multiplied by 8 for the width in pixels: 19 gives 152. The last column stretches to fill the
    // grid instead.
    int largura;
    // When false, Carregar takes the editable flag off the cell; Parametros and Fonte then change
    // through their own dialogs.
    bool editavel;
};
const TColunaDaModificacao ColunasVisual[] = {{"Ordem", 5, true}, {"Painel", 19, false}, {"Nome", 16, false}, {"Parametros", 55, false}};
const TColunaDaModificacao ColunasCamposEditados[] = {{"Painel", 19, false}, {"Ordem", 5, true}, {"Parametros", 72, false}};
// Fonte is edited in a memo, not in the cell.
const TColunaDaModificacao ColunasOutras[] = {{"Painel", 16, false}, {"Nome", 15, false}, {"Parametros", 37, false}, {"Fonte", 27, false}};

// The role that holds idFormAgr. Each cell of a row has it, so whichever cell is at hand
// identifies the row.
constexpr int PapelDoIdDaModificacao = Qt::UserRole + 1;

// Throws unless the operator is an administrator, and also without a data module. The window
// checks on opening and again in each method that writes or opens an editor, not trusting that the
// first check still holds.
void VerificarAdministradorDasModificacoes()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode editar as modificações de tela"));
}

// The array's size sets the number of columns, so a column added to one of the tables above needs
// no other count changed.
template <size_t N>
QTableWidget *GradeDaModificacao(QWidget *pai, const char *nome, const TColunaDaModificacao (&colunas)[N])
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setColumnCount(int(N));
    QStringList titulos;
    for (const TColunaDaModificacao &c : colunas)
        titulos << QString::fromLatin1(c.nome);
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Only the address is kept, for Carregar to read the columns again. The arrays therefore have
    // to outlive the grid, as these constants do.
    g->setProperty("colunas", QVariant::fromValue(static_cast<const void *>(colunas)));
    for (int i = 0; i < int(N); ++i)
        g->horizontalHeader()->setSectionResizeMode(i, i == int(N) - 1 ? QHeaderView::Stretch : QHeaderView::Interactive);
    for (int i = 0; i < int(N); ++i)
        g->setColumnWidth(i, colunas[i].largura * 8);
    return g;
}

// The index of the column with this title, or -1 when the grid has none: grdCamposEditados, for
// one, has no Nome.
int ColunaDaModificacao(const QTableWidget *g, const QString &nome)
{
    for (int i = 0; i < g->columnCount(); ++i)
        if (g->horizontalHeaderItem(i)->text() == nome)
            return i;
    return -1;
}

}

// `controle` is the name of the control the window was opened on, and only serves to highlight its
// rows; empty highlights nothing.
TEdicaoFormAgrModificacoes::TEdicaoFormAgrModificacoes(QWidget *tela, int idPrgAgr, const QString &controle)
    : QDialog(tela), Posicionamento(this, Memoria), tela_(tela), idPrgAgr_(idPrgAgr), controle_(controle)
{
    VerificarAdministradorDasModificacoes();
    setObjectName(QStringLiteral("EdicaoFormAgrModificacoes"));
    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };
    setWindowTitle(QStringLiteral("Modificações de tela: Edição"));
    setMinimumSize(651, 338);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    pgcModificacoes = new QTabWidget(this);
    pgcModificacoes->setObjectName(QStringLiteral("pgcModificacoes"));
    grdVisual = GradeDaModificacao(pgcModificacoes, "grdVisual", ColunasVisual);
    grdCamposEditados = GradeDaModificacao(pgcModificacoes, "grdCamposEditados", ColunasCamposEditados);
    grdOutras = GradeDaModificacao(pgcModificacoes, "grdOutras", ColunasOutras);
    pgcModificacoes->addTab(grdVisual, QStringLiteral("Visual"));
    pgcModificacoes->addTab(grdCamposEditados, QStringLiteral("Campos editados"));
    pgcModificacoes->addTab(grdOutras, QStringLiteral("Outras"));
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcModificacoes, 1);
    layout->addWidget(botoes);
    resize(760, 420);

    // The three conditions share out the rows by Nome, so a name added to this list also needs a
    // place in one of the other two loads, or its rows appear on no tab.
    const QString fora = QStringLiteral("'Campo editado','Redesenho de painel','Ajustes em grid'");
    Carregar(grdVisual, QStringLiteral("Nome not in (") + fora + u')', QStringLiteral("Ordem"));
    Carregar(grdCamposEditados, QStringLiteral("Nome='Campo editado'"), QStringLiteral("Painel, Ordem"));
    Carregar(grdOutras, QStringLiteral("Nome in ('Redesenho de painel','Ajustes em grid')"), QStringLiteral("Painel"));
    for (QTableWidget *g : {grdVisual, grdCamposEditados, grdOutras}) {
        // Connected after the loads, so filling the grids stores nothing. The slot is connected
        // without Protegido and does its own catching.
        connect(g, &QTableWidget::itemChanged, this, &TEdicaoFormAgrModificacoes::AoMudarCelula);
        connect(g, &QTableWidget::cellDoubleClicked, this,
                Protegido(this, QStringLiteral("TEdicaoFormAgrModificacoes::EditarParametros"), [this, g] {
                    // Parametros opens its editor on the first two tabs and Fonte on the third; a
                    // double click on Ordem is left to the grid's own cell editing.
                    if (g != grdOutras && g->currentColumn() == ColunaDaModificacao(g, QStringLiteral("Parametros")))
                        EditarParametros(g, g->currentRow());
                    else if (g == grdOutras && g->currentColumn() == ColunaDaModificacao(g, QStringLiteral("Fonte")))
                        EditarFonte(g->currentRow());
                }));
        // Brings the grids' keys to eventFilter, for deleting a row and for moving with Enter.
        g->installEventFilter(this);
    }
    pgcModificacoes->setCurrentIndex(0);
}

// Replaces the grid's rows with those of the query. `onde` and `ordem` become part of the SQL
// text, so they have to be fixed texts of this code, as the constructor's are; the screen's id
// goes as a parameter.
void TEdicaoFormAgrModificacoes::Carregar(QTableWidget *grade, const QString &onde, const QString &ordem)
{
    // Setting items raises itemChanged, and AoMudarCelula would write each loaded value back to
    // the database.
    carregando_ = true;
    grade->setRowCount(0);
    db::Dataset q(QStringLiteral("qryFormAgr"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select * from FormAgr where fkPrgAgr=:fkPrgAgr and Painel is not null and ") + onde +
             QStringLiteral(" order by ") + ordem);
    q.paramByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr_);
    q.open();
    const auto *colunas = static_cast<const TColunaDaModificacao *>(grade->property("colunas").value<const void *>());
    for (; !q.eof(); q.next()) {
        const int linha = grade->rowCount();
        grade->insertRow(linha);
        for (int c = 0; c < grade->columnCount(); ++c) {
            const db::Field *f = q.findField(QString::fromLatin1(colunas[c].nome));
            // A null and a column the table lacks both show as an empty cell.
            auto *item = new QTableWidgetItem(f && !f->isNull() ? f->asString() : QString());
            item->setData(PapelDoIdDaModificacao, q.fieldByName(QStringLiteral("idFormAgr")).asInteger());
            if (!colunas[c].editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            const QString nome = QString::fromLatin1(colunas[c].nome);
            // The rows of the control clicked stand out.
            if (!controle_.isEmpty() && ((nome == u"Painel" && item->text().compare(controle_, Qt::CaseInsensitive) == 0) ||
                                         (nome == u"Parametros" && item->text().contains(controle_, Qt::CaseInsensitive))))
                item->setBackground(QColor(Qt::cyan));
            grade->setItem(linha, c, item);
        }
    }
    // An empty grid is disabled; ExcluirLinha does the same when the last row goes.
    grade->setEnabled(grade->rowCount() > 0);
    carregando_ = false;
}

// Writes one column of one row at once, with no later confirmation. `valor` may be a typed null,
// which clears the column.
void TEdicaoFormAgrModificacoes::Gravar(int idFormAgr, const QString &coluna, const QVariant &valor)
{
    VerificarAdministradorDasModificacoes();
    db::Dataset q(QStringLiteral("qryFormAgrGravar"));
    q.setConnection(&ModuloDados->Empresa);
    // The column is one of this window's own names, never a text typed.
    q.setSql(QStringLiteral("update FormAgr set ") + coluna + QStringLiteral("=:Valor where idFormAgr=:id"));
    q.paramByName(QStringLiteral("Valor")).setValue(valor);
    q.paramByName(QStringLiteral("id")).setValue(idFormAgr);
    q.execSQL();
    // Reached only when the update did not throw, so a failed write does not ask for the screen to
    // be reopened.
    alterado_ = true;
}

// Stores a cell that the user typed in or that EditarFonte filled. Only Ordem and Fonte are
// written here; a change in another column is ignored.
void TEdicaoFormAgrModificacoes::AoMudarCelula(QTableWidgetItem *item)
{
    if (carregando_ || !item)
        return;
    QTableWidget *grade = item->tableWidget();
    const QString coluna = grade->horizontalHeaderItem(item->column())->text();
    const int id = item->data(PapelDoIdDaModificacao).toInt();
    // Everything is caught here, because an exception must not leave a slot and travel through
    // Qt's event code.
    try {
        if (coluna == u"Ordem") {
            bool ok = false;
            // " 12 " stores 12, an empty cell stores null, and "1x" is refused before anything is
            // written.
            const QString texto = item->text().trimmed();
            const int ordem = texto.toInt(&ok);
            if (!texto.isEmpty() && !ok)
                throw EErro(QStringLiteral("'") + item->text() + QStringLiteral("' não é um número inteiro válido"));
            Gravar(id, coluna, texto.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(ordem));
        } else if (coluna == u"Fonte") {
            const int nome = ColunaDaModificacao(grade, QStringLiteral("Nome"));
            // Only a panel redesign has its text checked first. An empty answer means the text is
            // accepted; otherwise the answer is the reason shown to the user.
            if (nome >= 0 && grade->item(item->row(), nome)->text() == u"Redesenho de painel")
                if (const QString recusa = RecusaDoTextoDeRedesenho(item->text()); !recusa.isEmpty())
                    throw EErro(recusa);
            Gravar(id, coluna, item->text().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(item->text()));
        }
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        // What is stored comes back on screen.
        db::Dataset q(QStringLiteral("qryFormAgrLido"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from FormAgr where idFormAgr=:id"));
        q.paramByName(QStringLiteral("id")).setValue(id);
        q.open();
        // If the row is no longer in the table, the cell ends up empty.
        const db::Field *f = q.isEmpty() ? nullptr : q.findField(coluna);
        // Without the flag, putting the stored text back would call this method again and write it
        // once more.
        carregando_ = true;
        item->setText(f && !f->isNull() ? f->asString() : QString());
        carregando_ = false;
    }
}

TEdicaoFormAgrModificacoes::~TEdicaoFormAgrModificacoes() = default;

// Edits the Fonte of a row in a memo and returns true only when a new text was stored. An
// unchanged text counts as a cancel and writes nothing.
bool TEdicaoFormAgrModificacoes::EditarFonte(int linha)
{
    VerificarAdministradorDasModificacoes();
    const int coluna = ColunaDaModificacao(grdOutras, QStringLiteral("Fonte"));
    if (linha < 0 || linha >= grdOutras->rowCount())
        return false;
    QTableWidgetItem *fonte = grdOutras->item(linha, coluna);
    QDialog memo(this);
    memo.setObjectName(QStringLiteral("EdicaoFonteDaModificacao"));
    memo.setWindowTitle(QStringLiteral("Fonte"));
    memo.resize(520, 320);
    auto *edtFonte = new QPlainTextEdit(&memo);
    edtFonte->setObjectName(QStringLiteral("edtFonte"));
    edtFonte->setPlainText(fonte->text());
    QPushButton *ok = nullptr, *cancelar = nullptr;
    QWidget *botoes = CriarPainelOkCancelar(&memo, ok, cancelar);
    connect(ok, &QPushButton::clicked, &memo, [&memo] { memo.done(int(ui::ModalResult::Ok)); });
    connect(cancelar, &QPushButton::clicked, &memo, [&memo] { memo.done(int(ui::ModalResult::Cancel)); });
    auto *layout = new QVBoxLayout(&memo);
    layout->addWidget(edtFonte, 1);
    layout->addWidget(botoes);
    if (ui::runModal(&memo) != int(ui::ModalResult::Ok) || edtFonte->toPlainText() == fonte->text())
        return false;
    // Kept because the cell itself is about to tell the outcome.
    const QString antes = fonte->text();
    // The cell's change writes it, or puts back the stored text with the reason.
    fonte->setText(edtFonte->toPlainText());
    // setText runs AoMudarCelula before it returns, so the result is already known here: an
    // accepted text stays and differs from the old one, a refused one has been replaced by the
    // stored text.
    return fonte->text() != antes;
}

void TEdicaoFormAgrModificacoes::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Shows that come from the window system, such as a return from minimised, leave the window
    // where the user put it.
    if (evento->spontaneous())
        return;
    if (!Posicionamento.restore()) {
        if (tela_)
            move(tela_->geometry().center() - rect().center());
        else
            ui::centerOnScreen(this);
    }
}

// Edits the parameters of a row on the first two tabs. Returns false when cancelled or unchanged,
// and throws when the panel of an edited field cannot be found.
bool TEdicaoFormAgrModificacoes::EditarParametros(QTableWidget *grade, int linha)
{
    VerificarAdministradorDasModificacoes();
    if (grade == grdOutras || linha < 0 || linha >= grade->rowCount())
        return false;
    QTableWidgetItem *parametros = grade->item(linha, ColunaDaModificacao(grade, QStringLiteral("Parametros")));
    const int id = parametros->data(PapelDoIdDaModificacao).toInt();
    QString tipo, painel = grade->item(linha, ColunaDaModificacao(grade, QStringLiteral("Painel")))->text();
    QWidget *controle = nullptr;
    // This tab has no Nome column because its rows all have the same one. The model of their
    // parameters is built from the real panel, so the panel has to exist on the open screen and be
    // a windowed control.
    if (grade == grdCamposEditados) {
        tipo = QStringLiteral("Campo editado");
        auto *w = tela_ ? qobject_cast<QWidget *>(ui::findComponent(tela_, painel)) : nullptr;
        if (!w || !ui::isWindowedControl(w))
            throw EErro(QStringLiteral("Painel '") + painel + QStringLiteral("' não encontrado na tela"));
        controle = w;
    } else {
        // On the Visual tab the row's Nome is the kind of change and picks the model; no control
        // is passed.
        tipo = grade->item(linha, ColunaDaModificacao(grade, QStringLiteral("Nome")))->text();
    }
    QString texto = parametros->text();
    if (!EditarListaDeValores(texto, MontarModeloDeParametros(tipo, controle), tipo, true) || texto == parametros->text())
        return false;
    // Stored before the cell changes, so if the update throws, the grid still shows what the
    // database holds.
    Gravar(id, QStringLiteral("Parametros"), texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto));
    carregando_ = true;
    parametros->setText(texto);
    carregando_ = false;
    return true;
}

// Deletes one row after a confirmation. An index outside the grid, such as the -1 of a grid
// without a current row, does nothing.
bool TEdicaoFormAgrModificacoes::ExcluirLinha(QTableWidget *grade, int linha)
{
    VerificarAdministradorDasModificacoes();
    if (linha < 0 || linha >= grade->rowCount())
        return false;
    if (MensagemPergunta(QStringLiteral("Confirma a exclusão desta modificação ?"), 4 | 0x100) != 6)
        return false;
    db::Dataset q(QStringLiteral("qryFormAgrExcluir"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("delete from FormAgr where idFormAgr=:id"));
    // The id is read from the first cell while the row is still in the grid.
    q.paramByName(QStringLiteral("id")).setValue(grade->item(linha, 0)->data(PapelDoIdDaModificacao).toInt());
    q.execSQL();
    alterado_ = true;
    // The row leaves the grid only after the delete went through; if that throws, it stays
    // visible.
    grade->removeRow(linha);
    grade->setEnabled(grade->rowCount() > 0);
    return true;
}

bool TEdicaoFormAgrModificacoes::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *grade = qobject_cast<QTableWidget *>(objeto);
    if (grade && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            ExecutarProtegido(this, QStringLiteral("TEdicaoFormAgrModificacoes::ExcluirLinha"),
                              [this, grade] { ExcluirLinha(grade, grade->currentRow()); });
            // The key is consumed even when the user declines, so the grid never acts on it as
            // well.
            return true;
        }
        // Enter goes to the next column, and from the last to the next row's first.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier &&
            grade->rowCount() > 0) {
            // In a grid of 4 columns, Enter at row 0, column 3 gives column 4, which wraps to row
            // 1, column 0. On the last row it wraps to the first column of that same row. With no
            // current cell, -1 becomes row 0 and column 0.
            int linha = std::max(0, grade->currentRow()), coluna = grade->currentColumn() + 1;
            if (coluna >= grade->columnCount()) {
                coluna = 0;
                linha = std::min(linha + 1, grade->rowCount() - 1);
            }
            grade->setCurrentCell(linha, coluna);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEdicaoFormAgrModificacoes::done(int resultado)
{
    // An edit still open in a grid is written first.
    for (QTableWidget *g : {grdVisual, grdCamposEditados, grdOutras})
        g->setCurrentItem(nullptr);
    // Read only after the grids have let go of their current cells, since the write that this
    // triggers may be the first one to set the flag.
    if (alterado_)
        MensagemAdvertencia(QStringLiteral("É necessário fechar e reabrir a tela para que as modificações sejam efetivadas"));
    // Saved before QDialog::done, which hides the window and would make this test fail.
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

// Opens the window modally and returns nothing: the changes are already stored when it closes, and
// the open screen is not rebuilt here.
void EditarModificacoesDeTela(QWidget *tela, int idPrgAgr, const QString &controle)
{
    VerificarAdministradorDasModificacoes();
    TEdicaoFormAgrModificacoes janela(tela, idPrgAgr, controle);
    ui::runModal(&janela);
}
