/*
 * Connects forecasts to the document editor and holds the small rules on classification by
 * category. ConfigurarPrevisao shows the "Realizar" label when the type and the parameter allow
 * it, and a click there goes to the editor's Previsao object. LigarPrevisaoDosCentrosDeCusto adds
 * a calculated InfoPrev column to the cost-centre dataset, with text built from NUMPREV by
 * InfoPrevisaoDoDocumento, and lets the user choose a forecast from that cell. It has to run after
 * Previsao exists and before the dataset opens.
 */
#include "Sf/parcelas/ClassificacaoEPrevisao.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "platform/db/Field.h"

#include <QKeyEvent>
#include <QPointer>

#include <QLabel>
#include <QCheckBox>
#include <QLocale>

namespace sf {

// Types 36 and 35 have a fixed answer, yes and no; the setting decides for the others.
bool ClassificacaoPorCategoriaConfigurada(int tipo, bool usarCCVincCat)
{
    if (tipo == 36)
        return true;
    if (tipo == 35)
        return false;
    return usarCCVincCat;
}

bool PrevisaoAtivaDoTipo(int tipo, bool receber, const QString &usarPrevisao)
{
    static constexpr ConjuntoDeTipos comPrevisao{0, 1, 4, 5, 7, 8, 9, 14, 38, 39, 40, 42, 47};
    if (!comPrevisao.Contem(tipo))
        return false;
    const QString u = usarPrevisao.trimmed().toUpper();
    // "S" covers both sides, "P" only payables and "R" only receivables; any other value, blank
    // included, turns forecasts off.
    return u == u"S" || (u == u"P" && !receber) || (u == u"R" && receber);
}

namespace {

// A click on "Realizar" (or the editor's key, which sends one) opens the realisation window.
class CliqueEmRealizar : public QObject {
public:
    explicit CliqueEmRealizar(TEdicaoDocFinanceiro *editor) : QObject(editor), editor_(editor) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::MouseButtonRelease || !editor_)
            return false;
        auto *rotulo = qobject_cast<QWidget *>(objeto);
        // An event filter sees the release even on a disabled label, because Qt discards it only
        // in the widget's own handler; hence the explicit test.
        if ((rotulo && !rotulo->isEnabled()) || !editor_->Previsao)
            return false;
        TEdicaoDocFinanceiro *e = editor_;
        ExecutarProtegido(e, QStringLiteral("TEdicaoDocFinanceiroPrevisao::RealizarNoDocumento"),
                          [e] { e->Previsao->RealizarNoDocumento(); });
        return true;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

void ConfigurarPrevisao(TEdicaoDocFinanceiro &e)
{
    if (!PrevisaoAtivaDoTipo(e.TipoDocumento(), e.Receber(), leitura::Parametro("UsarPrevisão")))
        return;
    e.lblNumint->setText(QString::fromUtf8("Nºi."));
    e.lblRealizar->setVisible(true);
    e.lblRealizar->setToolTip(QString::fromUtf8("Realizar previsões <F5>"));
    e.cbxBaixarPrevisoes->setVisible(true);
    // The property marks the label as wired, so calling this again for the same editor adds no
    // second filter.
    if (!e.lblRealizar->property("Ligada").toBool()) {
        e.lblRealizar->setProperty("Ligada", true);
        e.lblRealizar->installEventFilter(new CliqueEmRealizar(&e));
    }
}

QString InfoPrevisao(int numprev, const QString &historico, double valor, const QDate &vencimento)
{
    if (numprev < 1)
        return {};
    // The locale is fixed, so the text does not vary with the machine. "Aluguel", 1500 and number
    // 12 give "Aluguel R$ 1.500,00", the due date and "nº12"; an invalid date leaves its place
    // empty.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("%1 %2 %3 nº%4")
        .arg(historico, brasil.toCurrencyString(valor, QStringLiteral("R$"), 2).trimmed(),
             vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString())
        .arg(numprev);
}

QString InfoPrevisaoDoDocumento(const TEdicaoDocFinanceiro &e, int numprev)
{
    if (numprev < 1)
        return {};
    const auto d = leitura::Consulta(QStringLiteral("select DATAVENC, HISTORICO, VALOR from %1 where NUMINT = :N")
                                         .arg(e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG")),
                                     {numprev});
    // A number whose document is not found still shows, with no history and a value of zero. The
    // field positions used below follow the order of the select.
    if (d->isEmpty())
        return InfoPrevisao(numprev, QString(), 0, QDate());
    return InfoPrevisao(numprev, d->field(1).asString(), d->field(2).asFloat(), d->field(0).asDateTime().date());
}

namespace {

// Keys on the editor's cost-centre grid: Alt+Down and F4 on the forecast cell choose one.
class TeclasDaPrevisao : public QObject {
public:
    // The grid is the parent, so the filter is deleted along with it and grade_ needs no guard.
    TeclasDaPrevisao(TGradeEdicao *grade, std::function<void()> escolher) : QObject(grade), grade_(grade), escolher_(std::move(escolher)) {}
    // Shared by the keys and the double click, so both act on the same column only.
    static bool NaColunaDaPrevisao(TGradeEdicao *grade)
    {
        const db::Field *campo = grade->fieldAtColumn(grade->currentIndex().column());
        return campo && campo->fieldName().compare(QLatin1String("InfoPrev"), Qt::CaseInsensitive) == 0;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == grade_ && evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if ((tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && tecla->modifiers().testFlag(Qt::AltModifier)))
                && NaColunaDaPrevisao(grade_)) {
                escolher_();
                // The key is consumed, so the grid does not also move the row or open its editor.
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    TGradeEdicao *grade_;
    std::function<void()> escolher_;
};

} // namespace

void LigarPrevisaoDosCentrosDeCusto(TEdicaoDocFinanceiro &e)
{
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    TGradeEdicao *grade = e.grdDocpagcc;
    // An InfoPrev field already present means the wiring was done, so a second call attaches
    // nothing twice.
    if (!e.Previsao || !centros || !grade || centros->isActive() || centros->findField(QStringLiteral("InfoPrev")))
        return;
    db::Field &info = centros->addField(QStringLiteral("InfoPrev"), db::FieldType::String, 200);
    info.setKind(db::FieldKind::Calculated);
    info.setDisplayLabel(QString::fromUtf8("Previsão"));
    TEdicaoDocFinanceiro *editor = &e;
    centros->onCalcFields.chain([editor](db::Dataset &d) {
        const db::Field *numprev = d.findField(QStringLiteral("NUMPREV"));
        // A row with NUMPREV below 1 gets an empty text without a query; any other row costs one
        // query each time it is calculated.
        d.fieldByName(QStringLiteral("InfoPrev")).setValue(numprev ? InfoPrevisaoDoDocumento(*editor, numprev->asInteger()) : QString());
    });
    const auto escolher = [editor, centros, grade] {
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtInfoPrevDropDown"), [editor, centros, grade] {
            db::Field *numprev = centros->isActive() ? centros->findField(QStringLiteral("NUMPREV")) : nullptr;
            // Checked at each use, since the dataset may have closed after the wiring. With no
            // rows, a choice makes sense only while one is being inserted.
            if (!numprev || !editor->Previsao || (centros->isEmpty() && centros->state() != db::DatasetState::Insert))
                return;
            if (editor->Previsao->SelecionarPrevisao(editor, *numprev))
                grade->viewport()->update();
        });
    };
    grade->installEventFilter(new TeclasDaPrevisao(grade, escolher));
    // With the editor as context, Qt drops the connection when the editor is destroyed.
    QObject::connect(grade, &TGradeEdicao::duploClique, editor, [grade, escolher] {
        if (TeclasDaPrevisao::NaColunaDaPrevisao(grade))
            escolher();
    });
}

// No rows give 0. The sum is not rounded, so compare it with a tolerance.
double SomarCategorias(db::Dataset &categorias)
{
    double soma = 0;
    leitura::ParaCadaLinha(categorias, [&soma](db::Dataset &d) { soma += d.fieldByName(QStringLiteral("VALOR")).asFloat(); });
    return soma;
}

} // namespace sf
