/*
 * A query window that runs a base statement, narrowed by filters the user adds. Iniciar takes the
 * statement already set in qryBase as ComandoBase and runs it; from then on each run starts from
 * ComandoBase, joins the condition through AplicarCondicao, passes the parameters and reopens the
 * dataset. The text in edtFiltro is the only record of the filter, and a text starting with
 * SemFiltroDefinido means there is none.
 */
#include "Repositorio/forms/consulta/Consulta.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/tsql/Lexer.h"
#include "platform/ui/DatasetGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConsulta::TConsulta(QWidget *dono) : QWidget(dono, Qt::Window)
{
    setObjectName(QStringLiteral("Consulta"));
    setWindowTitle(QStringLiteral("<>: Consulta"));
    // Closing destroys the object, so the window must be created with new and not used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose, true);
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    resize(537, 271);

    qryBase.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryBase.setConnection(&ModuloDados->Empresa);
    qryBase.afterOpen.set([](db::Dataset &d) {
        if (ModuloDados)
            ModuloDados->DoAfterOpen(d);
    });

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    pnlSuperior = new QWidget(this);
    pnlSuperior->setObjectName(QStringLiteral("pnlSuperior"));
    pnlSuperior->setAutoFillBackground(true);
    auto *sup = new QVBoxLayout(pnlSuperior);
    sup->setContentsMargins(6, 4, 6, 4);
    lblFiltro = new QLabel(QStringLiteral("Acrescentar outros filtros"), pnlSuperior);
    lblFiltro->setObjectName(QStringLiteral("lblFiltro"));
    lblFiltro->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblFiltro->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter watches the label's mouse events instead.
    lblFiltro->installEventFilter(this);
    edtFiltro = new QPlainTextEdit(pnlSuperior);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setReadOnly(true);
    // The box is for display only; without focus it cannot take Enter or Escape away from
    // keyPressEvent.
    edtFiltro->setFocusPolicy(Qt::NoFocus);
    edtFiltro->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edtFiltro->setFrameShape(QFrame::StyledPanel);
    edtFiltro->setMaximumHeight(edtFiltro->fontMetrics().lineSpacing() * 3 + 10);
    // The panel and the box share one background.
    edtFiltro->setBackgroundRole(QPalette::Window);
    edtFiltro->viewport()->setBackgroundRole(QPalette::Window);
    sup->addWidget(lblFiltro);
    sup->addWidget(edtFiltro);
    principal->addWidget(pnlSuperior);

    grdBase = new ui::DatasetGrid(this);
    grdBase->setObjectName(QStringLiteral("grdBase"));
    grdBase->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBase->setDataSource(&dtsBase);
    principal->addWidget(grdBase, 1);

    pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    auto *inf = new QHBoxLayout(pnlInferior);
    inf->setContentsMargins(6, 4, 6, 4);
    inf->addStretch(1);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), pnlInferior);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    btnConsultar->setDefault(true);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), pnlInferior);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    inf->addWidget(btnConsultar);
    inf->addWidget(btnFechar);
    principal->addWidget(pnlInferior);

    connect(btnConsultar, &QPushButton::clicked, this, [this] { ExecutarConsulta(false); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    DefinirTextoDoFiltro(SemFiltroDefinido);
}

TConsulta::~TConsulta()
{
    // The grid is a child widget and outlives the data source member.
    grdBase->setDataSource(nullptr);
    dtsBase.setDataset(nullptr);
}

// Call once the statement is in qryBase. It has to be saved before the first run, because
// ExecutarConsulta overwrites the dataset's SQL; calling this again after a filtered run would
// make that filter part of the base.
void TConsulta::Iniciar()
{
    ComandoBase = qryBase.sqlText();
    ExecutarConsulta(true);
}

QString TConsulta::TextoDoFiltro() const { return edtFiltro->toPlainText(); }

void TConsulta::DefinirTextoDoFiltro(const QString &texto)
{
    edtFiltro->setPlainText(texto);   // also clears the undo buffer
}

// Adds a condition to a statement in one of three places: right after its own WHERE, before the
// first GROUP, HAVING or ORDER, or at the end.
QString TConsulta::AplicarCondicao(const QString &comando, const QString &condicao)
{
    using db::tsql::Token;
    // Only the main query's own clauses count: a WHERE in a sub-query or a literal does not.
    int profundidade = 0;
    // Character offsets into comando, with -1 for not found. antesDe keeps the first clause it
    // meets, since a WHERE must come before all of them; finding a WHERE ends the scan.
    qsizetype onde = -1, antesDe = -1;
    for (const Token &t : db::tsql::tokenize(comando)) {
        if (t.is(Token::Kind::End))
            break;
        if (t.symbol("("))
            ++profundidade;
        else if (t.symbol(")"))
            --profundidade;
        else if (profundidade == 0 && t.word("WHERE")) {
            onde = t.pos;
            break;
        } else if (profundidade == 0 && antesDe < 0 && (t.word("GROUP") || t.word("HAVING") || t.word("ORDER")))
            antesDe = t.pos;
    }
    // 5 is the length of "WHERE". With condition x=2, "SELECT * FROM P WHERE a=1" has it at offset
    // 16 and becomes "SELECT * FROM P WHERE(x=2)AND  a=1".
    if (onde >= 0)
        return comando.left(onde + 5) + u'(' + condicao + QStringLiteral(")AND ") + comando.mid(onde + 5);
    // With condition x=2, "SELECT * FROM P ORDER BY a" is cut at offset 16 and becomes "SELECT *
    // FROM P WHERE x=2 ORDER BY a".
    if (antesDe >= 0)
        return comando.left(antesDe) + QStringLiteral("WHERE ") + condicao + u' ' + comando.mid(antesDe);
    return comando + QStringLiteral(" WHERE ") + condicao;
}

void TConsulta::ExecutarConsulta(bool)
{
    TAmpulheta ampulheta;
    // Keeps the grid still while the dataset is closed and reopened. Both handlers below fall
    // through to the matching enableControls.
    qryBase.disableControls();
    try {
        // A filter needs the fields of an open dataset to be built, hence the empty opening first.
        // Without a filter that extra round trip is skipped.
        const QString filtro = TextoDoFiltro();
        if (!filtro.startsWith(SemFiltroDefinido))
            AbrirSemLinhasSeFechada();
        // Built while the last result is open, so its run-time fields are offered too.
        // The typed values travel as parameters, never as statement text.
        const TCondicaoParametrizada condicao =
            filtro.startsWith(SemFiltroDefinido) ? TCondicaoParametrizada{}
                                                 : ParametrizarCondicao(MontarFiltroSQL(filtro, qryBase), QStringLiteral("FiltroDaConsulta"));
        qryBase.close();
        // Always starts from ComandoBase, never from the last statement, so filters do not pile up
        // from one run to the next. The values are passed after the statement that uses them and
        // before the open.
        qryBase.setSql(condicao.texto.trimmed().isEmpty() ? ComandoBase : AplicarCondicao(ComandoBase, condicao.texto));
        PassarValoresDoFiltro(qryBase, condicao);
        PassarParametros();
        qryBase.open();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        // A failure while closing is swallowed so that the error reported is the one that stopped
        // the query.
        try {
            qryBase.close();
        } catch (...) {
        }
        MostrarException(this, e, QStringLiteral("TConsulta::ExecutarConsulta"));
    }
    qryBase.enableControls();
}

// Gives the filter code a dataset with fields but no rows: the condition 1=0 matches nothing. An
// open dataset is left as it is, with its rows. Errors go to the caller, which handles them.
void TConsulta::AbrirSemLinhasSeFechada()
{
    if (qryBase.isActive())
        return;
    qryBase.setSql(AplicarCondicao(ComandoBase, QStringLiteral("1=0")));
    PassarParametros();
    qryBase.open();
}

void TConsulta::AcrescentarFiltros()
{
    ExecutarProtegido(this, QStringLiteral("TConsulta::lblFiltroClick"), [this] {
        // The filter editor is given qryBase, so the dataset is opened before the dialog appears,
        // even if the last query failed and left it closed.
        AbrirSemLinhasSeFechada();
        QString texto = TextoDoFiltro();
        // Cancelling, or confirming an unchanged text, does not run the query again.
        if (!EditarFiltro(texto, qryBase) || texto == TextoDoFiltro())
            return;
        DefinirTextoDoFiltro(texto);
        ExecutarConsulta(false);
    });
}

// The window is a plain QWidget, without the Enter and Escape handling of a QDialog, so both keys
// are mapped to the buttons here. Going through click() means a disabled button also disables its
// key.
void TConsulta::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        btnFechar->click();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        btnConsultar->click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool TConsulta::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts on release, for whichever mouse button. Returning true stops the event here, so the
    // label does not process it.
    if (objeto == lblFiltro && evento->type() == QEvent::MouseButtonRelease) {
        AcrescentarFiltros();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}
