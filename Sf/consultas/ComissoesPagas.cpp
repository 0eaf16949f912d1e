/*
 * Lets a document that pays for a contracted service state how much of each open sales commission
 * it pays. LigarComissoesPagas builds the list, its grid and its handlers once per editor, in a
 * ComissoesDoEditor found again by object name; opening the document's table then reloads the list
 * through AbrirComissoesEmAberto. Typing in the list marks it as changed and puts the document in
 * edit. VerificarComissoesPagas checks the rows and their total, and GravarComissoesPagas copies
 * the paying rows into qryDocrecvndpag. The limits and the row's status are plain functions,
 * shared by validation and colouring.
 */
#include "Sf/consultas/ComissoesPagas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace sf {

namespace comissoespagas {

using sf::leitura::kTolerancia;

// `pg` is the line this payment already has for the sale and seller, and [Já pago] sums the lines
// of the other payments. Without a `pg` line its Pagamento is null; the coalesce to 0 keeps the
// comparison from being null, which would drop every line from the sum. A row shows if this
// payment already has a value for it, or if it belongs to the supplier's company with commission
// still due. The filter sits outside the inner select because it uses the aliases, which the
// handlers also read by name.
const char *const kSqlVendasComComissaoEmAberto =
    "select * from( select distinct v.NUMCAD as Vendedor,c.NOMECAD as Nome,v.Empresa,d.NUMINT as Venda, "
    "coalesce(d.CODDOC,'   ') + coalesce(LTRIM(STR(d.NUMDOC)),'      ') + coalesce(d.SERDOC,'  ') + 'i' + LTRIM(STR(d.NUMINT)) "
    "+ ' R$ ' + convert(varchar(20),d.VALORLCTO) +' Emitida em ' + COALESCE(CONVERT(CHAR(10),d.DATAEMI,103),'') as [Nota de venda], "
    "pg.Valor,pg.Paga, dbo.CalcularComissaoVendedor( p.Vendedor, d.NUMINT ) * dbo.CalcularPorcentualQuitado( d.NUMINT, 'DOCREC' ) as Comissão, "
    "(select sum(Valor) from DOCRECVNDPAG where Vendedor=p.Vendedor and Venda=d.NUMINT and Pagamento <> coalesce(pg.Pagamento,0)) as [Já pago], "
    "d.CODDOC,d.NUMDOC,d.SERDOC,d.DATAEMI from DOCREC d inner join DOCRECVND p on d.NUMINT=p.NUMINT "
    "inner join Vendedor v on p.Vendedor=v.NUMCAD inner join Cadastro c on v.NUMCAD=c.NUMCAD "
    "left outer join (select * from DOCRECVNDPAG where Pagamento=:NUMINT) pg on d.NUMINT=pg.Venda and p.Vendedor=pg.Vendedor) t "
    "where Valor is not null or ( Empresa=:FORNECEDOR and Comissão - coalesce([Já pago],0) > 0 "
    "and dbo.VerificarComissaoVendedorBaixada( Venda, Vendedor ) = 'N' ) order by Nome,CODDOC,NUMDOC,SERDOC,DATAEMI";

// 1234.5 becomes "R$ 1.234,50".
QString MoedaDaComissao(double v)
{
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// A missing column or a null reads as 0. [Já pago] is null when no other payment exists, so this
// makes it count as nothing paid.
double NumeroDaComissao(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromUtf8(coluna));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// The list, its data source and the grid, owned by the editor.
class ComissoesDoEditor : public QObject {
public:
    // A child of the editor, so it is destroyed with it; the object name set here is the one
    // Comissoes searches for.
    explicit ComissoesDoEditor(TEdicaoDocFinanceiro &e) : QObject(&e)
    {
        setObjectName(QStringLiteral("ComissoesDoEditor"));
        // The rows come from a joined query and serve as a worksheet: what is typed stays in the
        // dataset, and GravarComissoesPagas carries it to the lines of the payment.
        qryVendasComComissaoEmAberto.setLockType(db::LockType::BatchOptimistic);
    }
    db::Dataset qryVendasComComissaoEmAberto{QStringLiteral("qryVendasComComissaoEmAberto")};
    // Declared after the dataset because it takes its address; members are destroyed in reverse
    // order, so the source goes before the dataset.
    db::DataSource dtsVendasComComissaoEmAberto{&qryVendasComComissaoEmAberto};
    // The grid belongs to the tab, not to this object, and the guarded pointer turns null if the
    // tab deletes it first.
    QPointer<TGradeEdicao> grdDocrecvndpag;
    bool Alteradas = false;
};

ComissoesDoEditor *Comissoes(const TEdicaoDocFinanceiro &e)
{
    // The class has no meta-object of its own, so the name alone identifies it: no other direct
    // child of the editor may use this name. Null until LigarComissoesPagas has built it.
    return e.findChild<ComissoesDoEditor *>(QStringLiteral("ComissoesDoEditor"), Qt::FindDirectChildrenOnly);
}

// Refuses by throwing, so it serves both the field's validation while typing and the check of the
// whole list.
void ValidarValorDaComissao(const db::Dataset &d, const QVariant &valor)
{
    const QString nome = d.findField(QStringLiteral("Nome")) ? d.fieldByName(QStringLiteral("Nome")).asString() : QString();
    const QString erro = ExcessoDaComissao(valor, NumeroDaComissao(d, "Comissão"), NumeroDaComissao(d, "Já pago"), nome);
    if (!erro.isEmpty())
        throw EErro(erro);
}

} // namespace comissoespagas

using namespace comissoespagas;

QString ExcessoDaComissao(const QVariant &valor, double comissao, double jaPago, const QString &nome)
{
    // No value means the sale is not being paid here, which fits whatever is due.
    if (valor.isNull() || !valor.isValid())
        return {};
    // With a commission of 100 and 40 already paid, 60 is due: a value of 60 fits, and 75 leaves
    // an excess of 15 to be compared with the tolerance. The tolerance absorbs the rounding of
    // floating-point amounts.
    if (valor.toDouble() - (comissao - jaPago) > kTolerancia)
        return QStringLiteral("Valor pago para comissão do vendedor ") + nome + QStringLiteral(" está maior que o devido");
    return {};
}

QString ExcessoDoTotalDasComissoes(double soma, double valorDoDocumento)
{
    const double diferenca = soma - valorDoDocumento;
    // Only a sum above the document is refused; commissions that add up to less than its value
    // pass.
    if (!(diferenca > kTolerancia))
        return {};
    // Rounding to six decimals removes the binary residue of the subtraction: 100.3 less 100 is
    // 0.29999999999999716 as a double and is shown as "0,3".
    return QStringLiteral("Total pago das comissões não bate com o total da nota de contratação (Diferença=%1) Valor da nota: %2 "
                          "Valor das comissões: %3")
        .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::round(diferenca * 1e6) / 1e6, 'g', 15),
             MoedaDaComissao(valorDoDocumento), MoedaDaComissao(soma));
}

// With 100 of commission and 40 already paid, a value of 60 is Paga and 50 is Faltando. A null
// value, or one above what is due, is Padrao: the excess is refused by ExcessoDaComissao, not
// marked here.
SituacaoDaComissao SituacaoDaComissaoPaga(const QVariant &valor, double comissao, double jaPago)
{
    if (valor.isNull() || !valor.isValid())
        return SituacaoDaComissao::Padrao;
    const double d = valor.toDouble() - (comissao - jaPago);
    if (std::abs(d) < kTolerancia)
        return SituacaoDaComissao::Paga;
    if (d < -kTolerancia)
        return SituacaoDaComissao::Faltando;
    return SituacaoDaComissao::Padrao;
}

bool UsaComissoesPagas(const TEdicaoDocFinanceiro &e) { return e.FaturamentoTerceirizado && e.TipoDocumento() == 4 && !e.Receber(); }

bool &ComissoesAlteradas(TEdicaoDocFinanceiro &e)
{
    static bool semLista = false;
    ComissoesDoEditor *c = Comissoes(e);
    if (!c) {
        // The caller gets a reference it may write to. With no list it receives this shared flag,
        // reset at each call so that a true written for one editor is not read back for another.
        semLista = false;
        return semLista;
    }
    return c->Alteradas;
}

db::Dataset *VendasComComissaoEmAberto(TEdicaoDocFinanceiro &e)
{
    ComissoesDoEditor *c = Comissoes(e);
    return c ? &c->qryVendasComComissaoEmAberto : nullptr;
}

void AbrirComissoesEmAberto(TEdicaoDocFinanceiro &e)
{
    ComissoesDoEditor *c = Comissoes(e);
    if (!c || !ModuloDados)
        return;
    TAmpulheta ampulheta;
    db::Dataset &l = c->qryVendasComComissaoEmAberto;
    // Closed first, so that the connection and the parameters are set on a closed dataset and the
    // open below runs the query again.
    l.close();
    l.setConnection(&ModuloDados->Empresa);
    const db::Dataset &m = e.TabelaEdicao;
    // With the document's table closed both parameters are null. A comparison with null matches no
    // row in SQL, so the list opens empty and the grid stays disabled.
    l.paramByName(QStringLiteral("NUMINT")).setValue(m.isActive() ? m.fieldByName(QStringLiteral("NUMINT")).value() : QVariant());
    l.paramByName(QStringLiteral("FORNECEDOR")).setValue(m.isActive() ? m.fieldByName(QStringLiteral("FORNECEDOR")).value() : QVariant());
    l.open();
}

// Does nothing while there is no open list, so it can be called for an editor that keeps no
// commissions.
void VerificarComissoesPagas(TEdicaoDocFinanceiro &e)
{
    db::Dataset *l = VendasComComissaoEmAberto(e);
    if (!l || !l->isActive())
        return;
    double soma = 0;
    // The first row over its limit throws and ends the walk. A null value adds 0 to the sum.
    leitura::ParaCadaLinha(*l, [&soma](db::Dataset &d) {
        const QVariant valor = d.fieldByName(QStringLiteral("Valor")).value();
        ValidarValorDaComissao(d, valor);
        soma += valor.toDouble();
    });
    // Compared after the rows, so an excess in one commission is reported with its seller's name
    // before the total is questioned.
    const QString erro = ExcessoDoTotalDasComissoes(soma, NumeroDaComissao(e.TabelaEdicao, "VALORLCTO"));
    if (!erro.isEmpty())
        throw EErro(erro);
}

void GravarComissoesPagas(TEdicaoDocFinanceiro &e)
{
    db::Dataset *l = VendasComComissaoEmAberto(e);
    db::Dataset *linhas = e.Conjunto(QStringLiteral("qryDocrecvndpag"));
    // Both datasets must be open before anything is deleted; otherwise the existing lines are left
    // as they are.
    if (!l || !l->isActive() || !linhas || !linhas->isActive())
        return;
    // A line left in edit is dropped, since all lines are about to be removed and rebuilt.
    if (linhas->isEditing())
        linhas->cancel();
    linhas->disableControls();
    try {
        // Takes the first line until none is left, which does not depend on where the cursor lands
        // after a removal.
        while (!linhas->isEmpty()) {
            linhas->first();
            linhas->remove();
        }
    } catch (...) {
        // Controls are enabled again on the failing path too; otherwise whatever shows the lines
        // would stay frozen.
        linhas->enableControls();
        throw;
    }
    linhas->enableControls();
    leitura::ParaCadaLinha(*l, [linhas](db::Dataset &d) {
        const QVariant valor = d.fieldByName(QStringLiteral("Valor")).value();
        // Null, zero, negative and negligible values produce no line. The return leaves just this
        // row's call, and the walk goes on.
        if (valor.isNull() || !(valor.toDouble() > kTolerancia))
            return;
        linhas->append();
        linhas->fieldByName(QStringLiteral("Venda")).setValue(d.fieldByName(QStringLiteral("Venda")).value());
        linhas->fieldByName(QStringLiteral("Vendedor")).setValue(d.fieldByName(QStringLiteral("Vendedor")).value());
        linhas->fieldByName(QStringLiteral("Valor")).setValue(valor);
        // Whatever is not "S" after trimming and upper-casing, null included, is stored as "N".
        linhas->fieldByName(QStringLiteral("Paga"))
            .setValue(d.fieldByName(QStringLiteral("Paga")).asString().trimmed().toUpper() == u"S" ? QStringLiteral("S") : QStringLiteral("N"));
        linhas->post();
    });
}

void LigarComissoesPagas(TEdicaoDocFinanceiro &e)
{
    // A second call for the same editor stops here, so the handlers below are not chained twice.
    if (!UsaComissoesPagas(e) || Comissoes(e) || !e.tbsTerceirizado)
        return;
    auto *c = new ComissoesDoEditor(e);
    db::Dataset &l = c->qryVendasComComissaoEmAberto;
    l.setSql(QString::fromUtf8(kSqlVendasComComissaoEmAberto));
    // The handlers hold the editor weakly and test it before use, since they may be called while
    // it is being destroyed.
    QPointer<TEdicaoDocFinanceiro> editor(&e);

    auto *grade = new TGradeEdicao(e.tbsTerceirizado);
    grade->setObjectName(QStringLiteral("grdDocrecvndpag"));
    grade->setDataSource(&c->dtsVendasComComissaoEmAberto);
    grade->setUseDatasetFields(false);
    grade->setSelected({QStringLiteral("Nome\t25\tNome\tT"), QStringLiteral("Nota de venda\t40\tNota de venda\tT"),
                        QString::fromUtf8("Comissão\t12\tComissão\tT"), QString::fromUtf8("Já pago\t12\tJá pago\tT"),
                        QStringLiteral("Valor\t12\tValor pago"), QStringLiteral("Paga\t1\tBaixar")});
    // Ticked and unticked store "S" and "N", the values GravarComissoesPagas looks for.
    grade->setControlType({QStringLiteral("Paga;CheckBox;S;N")});
    // Disabled until the list has opened with at least one row.
    grade->setEnabled(false);
    c->grdDocrecvndpag = grade;
    if (QLayout *layout = e.tbsTerceirizado->layout()) {
        auto *rotulo = new QLabel(QString::fromUtf8("Comissões pagas"), e.tbsTerceirizado);
        rotulo->setObjectName(QStringLiteral("lblComissoesPagas"));
        rotulo->setBuddy(grade);
        layout->addWidget(rotulo);
        layout->addWidget(grade);
    }

    l.afterOpen.chain([grade](db::Dataset &d) {
        if (grade)
            grade->setEnabled(!d.isEmpty());
    });
    l.afterOpen.chain([](db::Dataset &d) {
        // The value is checked against its own row as soon as the field validates it, with the
        // same rule the whole-list check applies later.
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
        if (db::Field *f = d.findField(QStringLiteral("Valor")))
            f->onValidate.chain([](db::Field &campo) { ValidarValorDaComissao(campo.dataset(), campo.value()); });
    });
    // typing into the list is a change of the document
    c->dtsVendasComComissaoEmAberto.onStateChange.chain([editor, c](db::DataSource &) {
        // The state also changes on opening and closing; only editing counts as a change. `c` can
        // be held directly because it owns the data source that raises the event.
        if (!editor || !c->qryVendasComComissaoEmAberto.isEditing())
            return;
        c->Alteradas = true;
        // Only from browse: a document already being inserted or edited keeps its state.
        if (editor->TabelaEdicao.isActive() && editor->TabelaEdicao.state() == db::DatasetState::Browse)
            editor->TabelaEdicao.edit();
    });
    QObject::connect(grade, &TGradeEdicao::duploClique, c, Protegido(c, QStringLiteral("TEdicaoDocFinanceiro::grdDocrecvndpagDblClick"), [c] {
                         db::Dataset &d = c->qryVendasComComissaoEmAberto;
                         // A double click fills in the amount due only where nothing was typed:
                         // 100 of commission with 40 already paid proposes 60. An existing value,
                         // even 0, is kept.
                         if (!d.isActive() || d.isEmpty() || !d.fieldByName(QStringLiteral("Valor")).isNull())
                             return;
                         d.edit();
                         d.fieldByName(QStringLiteral("Valor")).setValue(NumeroDaComissao(d, "Comissão") - NumeroDaComissao(d, "Já pago"));
                     }));
    grade->CorDaCelula = [grade](int linha, db::Field *campo, bool atual) -> QColor {
        // An invalid colour means no colour of its own; the current cell is left that way.
        if (atual || !campo || !grade)
            return {};
        ui::DatasetModel *modelo = grade->datasetModel();
        // Cells are painted for rows other than the dataset's current one, so the values are read
        // from the model at the painted row. A missing column gives a null, which leads to Padrao.
        const auto naLinha = [&](const QString &coluna) {
            const int n = modelo->columnOf(coluna);
            return n < 0 ? QVariant() : modelo->data(modelo->index(linha, n), ui::DatasetModel::FieldValueRole);
        };
        switch (SituacaoDaComissaoPaga(naLinha(QStringLiteral("Valor")), naLinha(QString::fromUtf8("Comissão")).toDouble(),
                                       naLinha(QString::fromUtf8("Já pago")).toDouble())) {
        case SituacaoDaComissao::Paga: return QColor(0xC0, 0xDC, 0xC0);
        // In a row paid short the value cell is red and the others pale yellow, so the amount to
        // look at stands out.
        case SituacaoDaComissao::Faltando: return campo->fieldName() == u"Valor" ? QColor(Qt::red) : QColor(0xFF, 0xFF, 0xE1);
        case SituacaoDaComissao::Padrao: break;
        }
        return {};
    };
    // leaving the grid with changes checks every row
    class SaidaDaGrade : public QObject {
    public:
        SaidaDaGrade(QObject *dono, QPointer<TEdicaoDocFinanceiro> e) : QObject(dono), e_(std::move(e)) {}
        bool eventFilter(QObject *o, QEvent *ev) override
        {
            // Without changes the focus may leave with no check, so looking through an old
            // document raises no error.
            if (ev->type() == QEvent::FocusOut && e_ && ComissoesAlteradas(*e_))
                ExecutarProtegido(e_, QStringLiteral("TEdicaoDocFinanceiro::grdDocrecvndpagExit"), [this] { VerificarComissoesPagas(*e_); });
            // The base filter returns false, so the grid still handles its own loss of focus.
            return QObject::eventFilter(o, ev);
        }

    private:
        QPointer<TEdicaoDocFinanceiro> e_;
    };
    grade->installEventFilter(new SaidaDaGrade(grade, editor));

    e.TabelaEdicao.afterOpen.chain([editor](db::Dataset &) {
        if (!editor)
            return;
        // The list depends on the document's number and supplier, so it is reloaded when the
        // document's table opens. The flag is cleared last, so that nothing done by the reload
        // counts as the user's change.
        AbrirComissoesEmAberto(*editor);
        ComissoesAlteradas(*editor) = false;
    });
}

} // namespace sf
