/*
 * Rewrites a document's classification lines in the editor's open datasets and builds the controls
 * that start the work. The buttons read a table code and call the Ratear routines, which check
 * their input first, then empty the target lines and append new ones with the datasets' controls
 * switched off. The datasets are the only shared state, and their current row matters: several
 * steps search for a row or append one and then edit whatever row the cursor is on. The transfer
 * tab gets its layout and event filter at once but its controls later, through a deferred
 * callback.
 */
#include "Sf/parcelas/ClassificacaoEmLote.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/ConjuntosAbertos.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace sf {

namespace {

using namespace leitura;

using sf::leitura::kTolerancia;

// Adds `valor` to the category line of `categoria`, appended with 0 when missing.
void SomarNaCategoria(db::Dataset &categorias, const QString &categoria, double valor)
{
    // The search stops with the cursor on the matching row, which is what lets edit() below change
    // that row without locating it again. Codes match trimmed and without regard to case.
    bool achou = false;
    for (categorias.first(); !categorias.eof(); categorias.next())
        if (Texto(categorias, "CONTAEV").trimmed().compare(categoria, Qt::CaseInsensitive) == 0) {
            achou = true;
            break;
        }
    if (!achou) {
        categorias.append();
        categorias.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        categorias.fieldByName(QStringLiteral("VALOR")).setValue(0.0);
    } else {
        categorias.edit();
    }
    // Rounded at each addition, so repeated shares of one category do not build up fractions of a
    // cent.
    categorias.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(Numero(categorias, "VALOR") + valor));
    categorias.post();
}

// Controls of the datasets off while they are written, back on whatever happens.
class ControlesDesligados {
public:
    // The pointers are used without a null test, so callers must pass datasets that exist.
    explicit ControlesDesligados(std::initializer_list<db::Dataset *> d) : conjuntos_(d)
    {
        for (db::Dataset *c : conjuntos_)
            c->disableControls();
    }
    ~ControlesDesligados()
    {
        for (db::Dataset *c : conjuntos_)
            c->enableControls();
    }

private:
    // Not owned: the datasets must outlive this guard, whose destructor calls them again.
    std::vector<db::Dataset *> conjuntos_;
};

} // namespace

// Works on a running remainder: each table row takes its rounded percentage of the value, and what
// is left ends on the last row's centre. With 200.00 and rows of 50 and 30 percent the shares are
// 100.00 and 60.00, and the 40.00 left raises the second line to 100.00.
void RatearPorTabela(TEdicaoDocFinanceiro &e, const QString &codigo)
{
    const QString tabela = codigo.trimmed();
    if (tabela.isEmpty())
        throw EErro(QStringLiteral("Rateio não foi definido"));
    // Written as a negated comparison, so zero, negative and not-a-number values are all refused
    // before any line is removed.
    const double valor = Numero(e.TabelaEdicao, "VALORLCTO");
    if (!(valor > 0))
        throw EErro(QStringLiteral("Valor não foi definido"));
    db::Dataset &centros = ConjuntoAberto(e, "qryDocpagcc");
    db::Dataset &categorias = ConjuntoAberto(e, "qryDocpagev");
    struct Linha {
        QString Centro, Categoria;
        double Porcentual;
    };
    std::vector<Linha> linhas;
    {
        // The order decides which centre receives the remainder: the last one by code, not the one
        // with the largest share.
        const auto d = Consulta(QStringLiteral("select [Centro de Custos], Porcentual, Categoria from RatPorcentuais "
                                               "where [Código]=:K order by [Centro de Custos]"),
                                {tabela});
        for (d->first(); !d->eof(); d->next())
            linhas.push_back({d->field(0).asString().trimmed(), d->field(2).asString().trimmed(), d->field(1).asFloat()});
    }
    // A single row without category turns the link off for the whole table, and so does a table
    // without rows; the category lines are then left alone.
    bool vinculado = !linhas.empty();
    for (const Linha &l : linhas)
        vinculado = vinculado && !l.Categoria.isEmpty();

    ControlesDesligados desligados{&centros, &categorias};
    RemoverTodasAsLinhas(centros);
    if (vinculado)
        RemoverTodasAsLinhas(categorias);
    // What is still to be given out. It falls only when a line is really written, so skipped rows
    // leave their share in it.
    double resto = valor;
    QString ultimoCentro, ultimaCategoria;
    for (const Linha &l : linhas) {
        // Rounded share by share, so the lines hold cents and add up to the value.
        const double parte = Arredondar(l.Porcentual * valor * 0.01);
        // Remembered before the skip test below, so a row whose own share is skipped can still
        // receive the remainder.
        ultimoCentro = l.Centro;
        ultimaCategoria = l.Categoria;
        // A share larger than what is left is not written. With 100.00 and rows of 60 and 50
        // percent the first takes 60.00, the second's 50.00 exceeds the 40.00 left and is skipped,
        // and the closing step then gives that centre the 40.00.
        if (parte - resto >= kTolerancia || l.Centro.isEmpty())
            continue;
        centros.append();
        centros.fieldByName(QStringLiteral("CONTACC")).setValue(l.Centro);
        if (vinculado)
            centros.fieldByName(QStringLiteral("CONTAEV")).setValue(l.Categoria);
        centros.fieldByName(QStringLiteral("VALOR")).setValue(parte);
        centros.post();
        if (vinculado)
            SomarNaCategoria(categorias, l.Categoria, parte);
        resto = Arredondar(resto - parte);
    }
    // A remainder within the tolerance is dropped, and one whose last row names no centre has
    // nowhere to go.
    if (resto > kTolerancia && !ultimoCentro.isEmpty()) {
        // The cursor is still on the line last posted. If that line belongs to the last centre it
        // grows; otherwise the centre's own share was skipped and it gets a new line.
        if (!centros.isEmpty() && Texto(centros, "CONTACC").trimmed().compare(ultimoCentro, Qt::CaseInsensitive) == 0) {
            centros.edit();
            centros.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(Numero(centros, "VALOR") + resto));
        } else {
            centros.append();
            centros.fieldByName(QStringLiteral("CONTACC")).setValue(ultimoCentro);
            if (vinculado)
                centros.fieldByName(QStringLiteral("CONTAEV")).setValue(ultimaCategoria);
            centros.fieldByName(QStringLiteral("VALOR")).setValue(resto);
        }
        centros.post();
        // The category is read back from the line that took the remainder, not from the table's
        // last row: when two rows share a centre and the second was skipped, the growing line
        // carries the first row's category.
        if (vinculado)
            SomarNaCategoria(categorias, Texto(centros, "CONTAEV").trimmed(), resto);
    }
    AlternarAbaClassificacao(e);
}

void VincularCategoriasAosCentrosDeCusto(TEdicaoDocFinanceiro &e)
{
    db::Dataset &centros = ConjuntoAberto(e, "qryDocpagcc");
    db::Dataset &categorias = ConjuntoAberto(e, "qryDocpagev");
    {
        // The inner block ends the guard before the tab is updated, so the controls are on again
        // by then.
        ControlesDesligados desligados{&centros, &categorias};
        RatearPorTabelaCategoria(e, centros, categorias);
        categorias.first();
    }
    AlternarAbaClassificacao(e);
}

// Checks the origin's centre, category and value before it empties the destination lines, so a
// refused transfer leaves them as they were.
void RatearTransferencia(TEdicaoDocFinanceiro &e, const QString &codigo)
{
    db::Dataset &trf = ConjuntoAberto(e, "qryDoctrf");
    const QString centro = Texto(trf, "CONTACC").trimmed();
    if (centro.isEmpty())
        throw EErro(QStringLiteral("Centro de custo origem não foi definido"));
    const QString categoria = Texto(trf, "CONTAEV").trimmed();
    if (categoria.isEmpty())
        throw EErro(QStringLiteral("Categoria origem não foi definida"));
    db::Dataset &centros = ConjuntoAberto(e, "qryDocpagcc");
    double valor = 0;
    bool achou = false;
    // The walk cannot be left from inside the callback, so `achou` makes later matches ignored and
    // the first matching line's value stands.
    ParaCadaLinha(centros, [&](db::Dataset &l) {
        const QString ev = Texto(l, "CONTAEV").trimmed();
        if (!achou && Texto(l, "CONTACC").trimmed().compare(centro, Qt::CaseInsensitive) == 0
            && (ev.isEmpty() || ev.compare(categoria, Qt::CaseInsensitive) == 0)) {
            achou = true;
            valor = Numero(l, "VALOR");
        }
    });
    // Also catches the case of no matching line, where `valor` is still 0.
    if (valor < kTolerancia)
        throw EErro(QStringLiteral("Valor a transferir não foi obtido. É necessário haver uma classificação para o Centro de Custo "
                                   "origem com valor definido"));
    db::Dataset &destinos = ConjuntoAberto(e, "qryDoctrfds");
    ControlesDesligados desligados{&destinos};
    RemoverTodasAsLinhas(destinos);
    RatearCentrosDeCusto(categoria, valor, destinos, codigo.trimmed());
}

void PrepararTransferencia(TEdicaoDocFinanceiro &e)
{
    db::Dataset *trf = e.Conjunto(QStringLiteral("qryDoctrf"));
    // A row being inserted counts even though the dataset may still report itself empty; without a
    // row or a pending insert there is nothing to prepare.
    if (!trf || !trf->isActive() || (trf->isEmpty() && trf->state() != db::DatasetState::Insert))
        return;
    if (!trf->isEditing())
        trf->edit();
    trf->fieldByName(QStringLiteral("Tipo")).setValue(e.Receber() ? QStringLiteral("P") : QStringLiteral("R"));
    trf->fieldByName(QStringLiteral("DATAVENC")).setValue(Valor(e.TabelaEdicao, "DATAVENC"));
    trf->post();
}

namespace {

// The transfer tab shown: the document's one transfer row stands ready to be typed into (an
// untouched one is dropped by the save).
class AbaDaTransferencia : public QObject {
public:
    // The editor is the parent, so the filter is deleted along with it.
    explicit AbaDaTransferencia(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // only while the document is being written, so a look at the tab changes nothing
        if (evento->type() == QEvent::Show && editor_ && editor_->TabelaEdicao.isEditing())
            if (db::Dataset *trf = editor_->Conjunto(QStringLiteral("qryDoctrf"))) {
                if (!trf->isActive())
                    trf->open();
                // The state test keeps a second showing of the tab from appending again over a row
                // still being inserted.
                if (trf->isEmpty() && trf->state() != db::DatasetState::Insert)
                    trf->append();
            }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

namespace {

// Fills the layout `v` that LigarTransferenciaEntreCentros already put on the page. The controls
// are children of `guia`, which deletes them.
void MontarTransferenciaEntreCentros(TEdicaoDocFinanceiro &e, QWidget *guia, QVBoxLayout *v, db::DataSource *trf, db::DataSource *destinos)
{
    auto *campos = new QFormLayout;
    // the origin cost centre is the transfer tab's own lookup, placed above (OrigemDaTransferencia)
    campos->addRow(QStringLiteral("Categoria origem"), new TDBEdicao(guia, QStringLiteral("edtEVOrigemTrf"), trf, QStringLiteral("CONTAEV")));
    campos->addRow(QString::fromUtf8("Histórico da transferência"), new TDBEdicao(guia, QStringLiteral("edtHistoricoTrf"), trf, QStringLiteral("HISTORICO")));
    auto *linha = new QHBoxLayout;
    auto *codigo = new QLineEdit(guia);
    codigo->setObjectName(QStringLiteral("edtRateioTransferencia"));
    codigo->setMaxLength(3);
    auto *ratear = new QPushButton(QStringLiteral("&Ratear"), guia);
    ratear->setObjectName(QStringLiteral("btnRatearTransferencia"));
    linha->addWidget(codigo);
    linha->addWidget(ratear);
    linha->addStretch();
    auto *rotulo = new QLabel(QString::fromUtf8("Rateio da transferência"), guia);
    rotulo->setBuddy(codigo);
    campos->addRow(rotulo, linha);
    v->addLayout(campos);
    auto *grade = new TGradeEdicao(guia);
    grade->setObjectName(QStringLiteral("grdDoctrfds"));
    grade->setDataSource(destinos);
    v->addWidget(grade, 1);
    TEdicaoDocFinanceiro *editor = &e;
    // The editor is the connection's context, so the click stops being delivered once it is
    // destroyed, and the captured pointer is not used after that.
    QObject::connect(ratear, &QPushButton::clicked, editor,
                     Protegido(editor, QStringLiteral("TEdicaoDocFinanceiro::btnRatearTransferenciaClick"), [editor, codigo] {
                         RatearTransferencia(*editor, codigo->text());
                     }));
}

} // namespace

void LigarTransferenciaEntreCentros(TEdicaoDocFinanceiro &e)
{
    QWidget *guia = e.tbsTransferencia;
    db::DataSource *trf = e.FonteDoConjunto(QStringLiteral("qryDoctrf"));
    db::DataSource *destinos = e.FonteDoConjunto(QStringLiteral("qryDoctrfds"));
    // The layout test makes a second call do nothing, so the page gets neither a second filter nor
    // a second set of controls.
    if (!guia || guia->layout() || !trf || !destinos)
        return;
    auto *v = new QVBoxLayout(guia);
    guia->installEventFilter(new AbaDaTransferencia(e));
    // few documents show this tab: its controls are made when it shows or one is asked for by name
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    QPointer<QWidget> alvo(guia);
    // The names must match the object names given in MontarTransferenciaEntreCentros, since a
    // request for one of them is what can trigger the building before the tab shows.
    e.AdiarConteudoDaPagina(guia,
                            {QStringLiteral("edtEVOrigemTrf"), QStringLiteral("edtHistoricoTrf"), QStringLiteral("edtRateioTransferencia"),
                             QStringLiteral("btnRatearTransferencia"), QStringLiteral("grdDoctrfds")},
                            [editor, alvo, v, trf, destinos] {
                                // The layout `v` needs no guard of its own: it belongs to the
                                // page, so it exists as long as `alvo` does.
                                if (editor && alvo)
                                    MontarTransferenciaEntreCentros(*editor, alvo, v, trf, destinos);
                            });
}

void LigarRateioDaClassificacao(TEdicaoDocFinanceiro &e)
{
    QWidget *guia = e.tbsClassificacao;
    // The row is added at the end of the page's existing box layout; a page without one gets no
    // apportionment row.
    auto *layout = guia ? qobject_cast<QBoxLayout *>(guia->layout()) : nullptr;
    if (!layout)
        return;
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Rateio"), guia);
    auto *codigo = new QLineEdit(guia);
    codigo->setObjectName(QStringLiteral("edtRateio"));
    codigo->setMaxLength(3);
    rotulo->setBuddy(codigo);
    auto *ratear = new QPushButton(QStringLiteral("Ratear"), guia);
    ratear->setObjectName(QStringLiteral("lblRateio"));
    TEdicaoDocFinanceiro *editor = &e;
    QObject::connect(ratear, &QPushButton::clicked, editor,
                     Protegido(editor, QStringLiteral("TEdicaoDocFinanceiro::lblRateioClick"), [editor, codigo] {
                         // The document goes into edit before its lines change, so that the new
                         // classification belongs to an edit of the document.
                         if (!editor->TabelaEdicao.isEditing())
                             editor->TabelaEdicao.edit();
                         RatearPorTabela(*editor, codigo->text());
                     }));
    linha->addWidget(rotulo);
    linha->addWidget(codigo);
    linha->addWidget(ratear);
    linha->addStretch();
    // below the cost-centre grid
    layout->addLayout(linha);
}

} // namespace sf
