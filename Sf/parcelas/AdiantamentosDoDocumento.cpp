/*
 * Settles a document with advances its party already has. A click on the label validates the
 * document and opens the dialog, which loads the open advances, proposes marks and lets the
 * operator change them. On OK the marks go back into `Lista`, and `AplicarAdiantamentos` rebuilds
 * the instalments from it, leaving the uncovered rest in the header. The balances treat this
 * document's own links as free, which fits a rebuild that replaces all its instalments.
 */
#include "Sf/parcelas/AdiantamentosDoDocumento.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace sf::leitura;

namespace sf {

namespace {

using sf::leitura::kTolerancia;

} // namespace

std::vector<TAdiantamentoDisponivel> AdiantamentosDisponiveis(bool receber, int pessoa, bool todos, int documento)
{
    std::vector<TAdiantamentoDisponivel> r;
    if (!ModuloDados || (!todos && pessoa < 1))
        return r;
    const QString tabela = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString coluna = receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
    // The balance subtracts only what other documents use: an advance of 1000 with 300 linked
    // elsewhere and 200 linked to this document shows 700. Advances whose `SITPGTO` is P are left
    // out, and so is the document itself.
    const QString sql = QStringLiteral("select a.NUMINT, a.TIPO, a.VALOR, a.DATAVENC, a.%2, c.NOMECAD, a.HISTORICO,\n"
                                       "  a.VALOR - coalesce((select sum(v.VALOR) from %1VC v where v.NUMADT = a.NUMINT and v.NUMINT <> :D), 0)\n"
                                       "from %1 a left join CADASTRO c on c.NUMCAD = a.%2\n"
                                       "where a.TIPO in ('Adiantamento', 'Credito') and coalesce(a.SITPGTO, '') <> 'P'\n"
                                       "  and coalesce(a.SITADT, 'N') not in ('B', 'D') and a.NUMINT <> :D2%3\n"
                                       "order by a.DATAVENC, a.NUMINT")
                            .arg(tabela, coluna, todos ? QString() : QStringLiteral(" and a.%1 = :N").arg(coluna));
    // The values follow the order of the placeholders: `:D`, `:D2`, then `:N`, which is in the
    // text only when the list is limited to the party.
    QVariantList valores{documento > 0 ? documento : -1, documento > 0 ? documento : -1};
    if (!todos)
        valores << pessoa;
    const auto d = Consulta(sql, valores);
    for (d->first(); !d->eof(); d->next()) {
        TAdiantamentoDisponivel a;
        a.Numint = d->field(0).asInteger();
        a.Tipo = d->field(1).asString().trimmed();
        a.Valor = Arredondar(d->field(2).asFloat());
        a.Data = d->field(3).asDateTime().date();
        a.Cadastro = d->field(4).asInteger();
        a.Nome = d->field(5).asString().trimmed();
        a.Historico = d->field(6).asString().trimmed();
        a.Saldo = Arredondar(d->field(7).asFloat());
        a.DaPessoa = a.Cadastro == pessoa;
        // Tested after rounding, so an advance already spent, or with a mere residue left, is not
        // offered.
        if (a.Saldo > kTolerancia && a.Valor > kTolerancia)
            r.push_back(a);
    }
    return r;
}

// Marks the party's advances in list order until the value is covered, up to the last day of the
// month of issue. For 1000 issued on 10 March and balances of 600, 700 and 200 due by 31 March,
// the first two are marked (1000, 400, -300) and the third is not. Without a valid issue date
// nothing is marked.
void ProporAdiantamentos(std::vector<TAdiantamentoDisponivel> &lista, double valor, const QDate &emissao)
{
    const QDate referencia = emissao.isValid() ? UltimoDiaDoMes(emissao) : QDate();
    double restante = valor;
    for (TAdiantamentoDisponivel &a : lista) {
        a.Vincular = a.DaPessoa && restante > kTolerancia && referencia.isValid() && a.Data.isValid() && a.Data <= referencia;
        if (a.Vincular)
            restante -= a.Saldo;
    }
}

void ValidarDocumentoParaAdiantamentos(TEdicaoDocFinanceiro &e)
{
    const db::Dataset &m = e.TabelaEdicao;
    if (Numero(m, "VALORLCTO") < kTolerancia)
        throw EErro(QStringLiteral("Valor do documento deve ser maior que zero"));
    if (Valor(m, "DATAEMI").isNull())
        throw EErro(QStringLiteral("Data de emissão deve ser definida"));
    // P is the unpaid state here; anything else is refused as a first instalment already settled.
    if (Texto(m, "SITPGTO") != u"P")
        throw EErro(QStringLiteral("Primeira parcela não pode estar quitada"));
}

// Replaces all the instalments with one for each advance used and puts the rest in the header.
// With 1000 to settle and a single advance of 600, one instalment of 600 is created and the
// header's `VALOR` becomes 400. With nothing marked the instalments are still removed, and the
// header takes the whole value.
void AplicarAdiantamentos(TEdicaoDocFinanceiro &e, const std::vector<TAdiantamentoDisponivel> &lista)
{
    db::Dataset *parcelas = e.Vencimentos();
    db::Dataset &m = e.TabelaEdicao;
    if (!parcelas || !parcelas->isActive())
        return;
    // A row still being typed is posted first, so that none is pending when the rows are removed.
    if (parcelas->isEditing())
        parcelas->post();
    // Worked out whole before the instalments change.
    struct Uso {
        QDate Data;
        double Valor;
        int Adiantamento;
    };
    std::vector<Uso> usos;
    QMap<int, double> saldos;
    double restante = Numero(m, "VALORLCTO");
    for (const TAdiantamentoDisponivel &a : lista) {
        // The party is tested again here, so an advance of somebody else is not used even if it
        // comes in marked.
        if (!a.Vincular || !a.DaPessoa || restante <= kTolerancia)
            continue;
        // Each advance spends its balance once, however many of its parts are marked.
        double &saldo = saldos.contains(a.Numint) ? saldos[a.Numint] : (saldos[a.Numint] = a.Saldo);
        // With a balance of 500, two parts of 300 and 1000 to settle, the first part takes 300 and
        // the second only the 200 left.
        const double valor = Arredondar(std::min({saldo, a.Valor, restante}));
        if (valor <= kTolerancia)
            continue;
        usos.push_back({a.Data, valor, a.Numint});
        saldo -= valor;
        restante = Arredondar(restante - valor);
    }
    parcelas->first();
    while (!parcelas->isEmpty())
        parcelas->remove();
    for (const Uso &u : usos) {
        parcelas->append();
        // An advance without a valid date gives an instalment with a null due date.
        parcelas->fieldByName(QStringLiteral("DATAVENC")).setValue(u.Data.isValid() ? QVariant(u.Data.startOfDay()) : QVariant());
        parcelas->fieldByName(QStringLiteral("VALOR")).setValue(u.Valor);
        parcelas->fieldByName(QStringLiteral("NUMADT")).setValue(u.Adiantamento);
        parcelas->post();
    }
    if (!m.isEditing())
        m.edit();
    // The rest falls due on the issue date, which validation has required; the date is written
    // even when the rest is zero.
    m.fieldByName(QStringLiteral("DATAVENC")).setValue(Valor(m, "DATAEMI"));
    m.fieldByName(QStringLiteral("VALOR")).setValue(restante > kTolerancia ? Arredondar(restante) : 0.0);
}

TEdicaoDocFinanceiroAdt::TEdicaoDocFinanceiroAdt(TEdicaoDocFinanceiro &e, QWidget *pai) : QDialog(pai), editor_(e)
{
    setObjectName(QStringLiteral("TEdicaoDocFinanceiroAdt"));
    setWindowTitle(QStringLiteral("Selecionar adiantamentos"));
    auto *layout = new QVBoxLayout(this);
    grdAdiantamentos = new QTableWidget(this);
    grdAdiantamentos->setObjectName(QStringLiteral("grdAdiantamentos"));
    grdAdiantamentos->setColumnCount(9);
    grdAdiantamentos->setHorizontalHeaderLabels({QStringLiteral("Vincular"), QStringLiteral("Valor"), QStringLiteral("Tipo"), QStringLiteral("Data"),
                                                 QStringLiteral("Nº interno"), QStringLiteral("Saldo"), QStringLiteral("Nome"),
                                                 QStringLiteral("Cadastro"), QStringLiteral("Histórico")});
    grdAdiantamentos->verticalHeader()->hide();
    grdAdiantamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdAdiantamentos);
    auto *rodape = new QHBoxLayout;
    chkMostrarTodos = new QCheckBox(QStringLiteral("Mostrar todos"), this);
    chkMostrarTodos->setObjectName(QStringLiteral("chkMostrarTodos"));
    rodape->addWidget(chkMostrarTodos);
    rodape->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    rodape->addWidget(ok);
    rodape->addWidget(cancelar);
    layout->addLayout(rodape);
    // The marks live only in the grid until this point; they must reach `Lista` before the dialog
    // closes, as the caller reads the list afterwards.
    connect(ok, &QPushButton::clicked, this, [this] {
        LerMarcas();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Reloading builds the list and its proposal anew, so marks changed by hand are lost when the
    // box is toggled.
    connect(chkMostrarTodos, &QCheckBox::toggled, this, [this] { Carregar(); });
    resize(760, 320);
    // Comes last because it reads the check box and fills the grid created above.
    Carregar();
}

// Row i of the grid stands for `Lista[i]`, and `LerMarcas` relies on it: sorting or filtering the
// grid would attach marks to the wrong advances.
void TEdicaoDocFinanceiroAdt::Carregar()
{
    const db::Dataset &m = editor_.TabelaEdicao;
    const int pessoa = Valor(m, editor_.Receber() ? "CLIENTE" : "FORNECEDOR").toInt();
    Lista = AdiantamentosDisponiveis(editor_.Receber(), pessoa, chkMostrarTodos->isChecked(), Valor(m, "NUMINT").toInt());
    ProporAdiantamentos(Lista, Numero(m, "VALORLCTO"), Valor(m, "DATAEMI").toDateTime().date());
    // Amounts are shown the Brazilian way: 1234.5 as 1.234,50.
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    grdAdiantamentos->setRowCount(int(Lista.size()));
    for (int i = 0; i < int(Lista.size()); ++i) {
        const TAdiantamentoDisponivel &a = Lista[size_t(i)];
        auto *marca = new QTableWidgetItem;
        // Another person's advance is shown for reference only.
        marca->setFlags(a.DaPessoa ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsSelectable);
        marca->setCheckState(a.Vincular ? Qt::Checked : Qt::Unchecked);
        // The table owns its items and deletes the one it replaces, so loading again leaves
        // nothing behind.
        grdAdiantamentos->setItem(i, 0, marca);
        const QStringList textos{local.toString(a.Valor, 'f', 2), a.Tipo, a.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(a.Numint),
                                 local.toString(a.Saldo, 'f', 2), a.Nome, QString::number(a.Cadastro), a.Historico};
        for (int c = 0; c < textos.size(); ++c)
            grdAdiantamentos->setItem(i, c + 1, new QTableWidgetItem(textos[c]));
    }
}

void TEdicaoDocFinanceiroAdt::LerMarcas()
{
    for (int i = 0; i < int(Lista.size()) && i < grdAdiantamentos->rowCount(); ++i)
        if (QTableWidgetItem *marca = grdAdiantamentos->item(i, 0))
            Lista[size_t(i)].Vincular = Lista[size_t(i)].DaPessoa && marca->checkState() == Qt::Checked;
}

// Validation comes first, so a document that cannot take advances raises its error before any
// window opens. Cancelling changes nothing in the document.
void SelecionarAdiantamentos(TEdicaoDocFinanceiro &e)
{
    ValidarDocumentoParaAdiantamentos(e);
    TEdicaoDocFinanceiroAdt janela(e, &e);
    if (ui::runModal(&janela) == QDialog::Accepted)
        AplicarAdiantamentos(e, janela.Lista);
}

namespace {

// Turns the release of a mouse button over the watched label into a selection of advances.
class CliqueDosAdiantamentos : public QObject {
public:
    CliqueDosAdiantamentos(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease && editor_) {
            // Qt does not support exceptions leaving an event handler, so validation errors are
            // caught and shown here.
            try {
                SelecionarAdiantamentos(*editor_);
            } catch (const std::exception &x) {
                MostrarExcecaoNucleo(editor_, x, QStringLiteral("TEdicaoDocFinanceiro::lblBaixarAdiantamentosClick"));
            }
            // The release counts as handled even after an error and goes no further.
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
};

} // namespace

// The property marks the label as bound, so a repeated call adds no second filter.
// `installEventFilter` takes no ownership; the filter is the editor's child and is destroyed with
// it.
void LigarBaixaDeAdiantamentos(TEdicaoDocFinanceiro &e)
{
    if (!e.lblBaixarAdiantamentos || e.lblBaixarAdiantamentos->property("AdiantamentosLigado").toBool())
        return;
    e.lblBaixarAdiantamentos->setProperty("AdiantamentosLigado", true);
    e.lblBaixarAdiantamentos->installEventFilter(new CliqueDosAdiantamentos(e));
}

} // namespace sf
