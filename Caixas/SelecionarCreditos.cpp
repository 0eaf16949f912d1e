/*
 * Offers a customer's open credits to a sales quote and writes the chosen ones back to it.
 * SelecionarCreditosCliente drives the path: the credits are read into a list, marked by a
 * proposal, shown in a dialog and, on OK, spread over the quote's value. The Vincular flag of the
 * list rows carries the choice between these steps. One credit can fill several rows, which all
 * repeat its whole balance, so code that adds up rows must group them by Interno. The work is done
 * in the two datasets passed in, and the quote is left in edit mode for the caller to post.
 */
#include "Caixas/SelecionarCreditos.h"

#include "Caixas/SqlDoCaixa_p.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace caixas {

namespace {

// Amounts up to this size count as zero, so that residues of double arithmetic neither list a
// credit nor keep a quote uncovered.
constexpr double Tolerancia = 4e-7;

// A closed dataset or an absent column reads as 0, so callers can add up columns without checking
// that the query brings them. Valor does the same with a null QVariant, whose toInt() is 0.
double Numero(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.isActive() ? d.findField(QString::fromUtf8(coluna)) : nullptr;
    return f ? f->asFloat() : 0.0;
}

QVariant Valor(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.isActive() ? d.findField(QString::fromUtf8(coluna)) : nullptr;
    return f ? f->value() : QVariant();
}

} // namespace

// With TOTITENS 1000, FRETE 50, DESCONTO 30 and the rest empty or absent the result is 1020. It is
// not rounded here.
double ValorDoOrcamento(const db::Dataset &o)
{
    return Numero(o, "TOTITENS") + Numero(o, "FRETE") - Numero(o, "DESCONTO") - Numero(o, "ABATIMENTO") + Numero(o, "SEGURO") +
           Numero(o, "DESPESAS") + Numero(o, "IPIDESPINC") + Numero(o, "ICMSSTDespesasInclusas");
}

// Consulta binds by position, so the values follow the order in which :O and :C first appear in
// the SQL. The quote's own OrçamentoCred rows are left out of the uses through :O, so that
// reopening its selection offers again what it already holds there. No data module or a customer
// below 1 gives an empty list.
std::vector<TCreditoDisponivel> CreditosDoCliente(int cliente, int orcamento)
{
    std::vector<TCreditoDisponivel> r;
    if (!ModuloDados || cliente < 1)
        return r;
    // Each of the three uses is subtracted once, whatever the number of schedule rows.
    const auto creditos = Consulta(
        ModuloDados->Empresa,
        QString::fromUtf8(
            "select a.NUMINT, a.VALOR, a.DATAVENC, a.CLIENTE, c.NOMECAD, a.HISTORICO, coalesce(a.SITPGTO, 'P') as Situacao,\n"
            "  coalesce(a.VALOR, 0)\n"
            "  - coalesce((select sum(v.VALOR) from DOCRECVC v where v.NUMADT = a.NUMINT), 0)\n"
            "  - coalesce((select sum(o.ValorCredito) from \"Orçamento\" o where o.NumintCredito = a.NUMINT), 0)\n"
            "  - coalesce((select sum(u.Valor) from \"OrçamentoCred\" u join \"Orçamento\" o on o.NUMORC = u.NUMORC\n"
            "              where u.NUMINT = a.NUMINT and u.NUMORC <> :O and coalesce(o.SITORC, '') <> 'R'), 0) as Saldo,\n"
            "  coalesce((select sum(b.Valor) from docrecba b where b.NUMINT = a.NUMINT), 0) as Agendado\n"
            "from DOCREC a left join CADASTRO c on c.NUMCAD = a.CLIENTE\n"
            "where a.TIPO = 'Credito' and coalesce(a.SITADT, 'N') not in ('B', 'D') and a.CLIENTE = :C\n"
            "order by a.NUMINT"),
        {orcamento, cliente});
    // Holds the credits that passed the balance test, and so also acts as the filter of the second
    // query, which does not repeat the conditions on SITADT and balance.
    QMap<int, TCreditoDisponivel> porCredito;
    for (creditos->first(); !creditos->eof(); creditos->next()) {
        TCreditoDisponivel c;
        c.Interno = creditos->field(0).asInteger();
        c.Valor = Arredondar(creditos->field(1).asFloat());
        c.Data = creditos->field(2).asDateTime().date();
        c.Cadastro = creditos->field(3).asInteger();
        c.Nome = creditos->field(4).asString().trimmed();
        c.Historico = creditos->field(5).asString().trimmed();
        c.Saldo = Arredondar(creditos->field(7).asFloat());
        if (c.Saldo <= Tolerancia)
            continue;
        porCredito.insert(c.Interno, c);
        // the unscheduled remainder of a credit already received
        const double resto = Arredondar(c.Valor - creditos->field(8).asFloat());
        // A credit of 1000 with 600 scheduled gives a row of 400 here, and the 600 comes from its
        // schedule rows below. A null SITPGTO was read as 'P' and gives no remainder row. Valor is
        // changed only after the map took its copy.
        if (creditos->field(6).asString().trimmed() != u"P" && resto > Tolerancia) {
            c.Valor = resto;
            r.push_back(c);
        }
    }
    const auto partes = Consulta(ModuloDados->Empresa,
                                 QStringLiteral("select b.id_ba, b.NUMINT, b.Data, b.Valor from docrecba b join DOCREC a on a.NUMINT = b.NUMINT\n"
                                                "where a.TIPO = 'Credito' and a.CLIENTE = :C order by b.id_ba"),
                                 {cliente});
    for (partes->first(); !partes->eof(); partes->next()) {
        const auto c = porCredito.constFind(partes->field(1).asInteger());
        if (c == porCredito.cend())
            continue;
        // The copy brings the customer, the history and the whole credit's balance; only the
        // schedule id, date and value are the part's own.
        TCreditoDisponivel p = *c;
        p.IdBa = partes->field(0).asInteger();
        p.Data = partes->field(2).asDateTime().date();
        p.Valor = Arredondar(partes->field(3).asFloat());
        if (p.Valor > Tolerancia)
            r.push_back(p);
    }
    // Being stable, the sort keeps parts of one credit with the same date in reading order: the
    // remainder first, then by id_ba.
    std::stable_sort(r.begin(), r.end(), [](const TCreditoDisponivel &a, const TCreditoDisponivel &b) {
        return a.Data != b.Data ? a.Data < b.Data : a.Interno < b.Interno;
    });
    return r;
}

void ProporCreditos(std::vector<TCreditoDisponivel> &lista, double valor, const QDate &emissao)
{
    // An issue date of 10 March gives 31 March, so a credit dated 31 March can be proposed and one
    // of 1 April cannot. Without a valid issue date nothing is marked, and earlier marks are
    // cleared.
    const QDate referencia = emissao.isValid() ? UltimoDiaDoMes(emissao) : QDate();
    double restante = valor;
    for (TCreditoDisponivel &c : lista) {
        c.Vincular = restante > Tolerancia && referencia.isValid() && c.Data.isValid() && c.Data <= referencia;
        if (c.Vincular)
            restante -= c.Saldo;
    }
}

void AplicarCreditos(db::Dataset &orcamento, db::Dataset &creditos, const std::vector<TCreditoDisponivel> &lista)
{
    TAmpulheta ampulheta;
    if (!orcamento.isEditing())
        orcamento.edit();
    double restante = ValorDoOrcamento(orcamento), total = 0;
    // Worked out whole before the stored uses are replaced.
    QMap<int, double> saldos, usos;
    // QMap iterates by key, so this list is what keeps the credits in the order in which they were
    // first used.
    QList<int> ordem;
    for (const TCreditoDisponivel &c : lista) {
        if (!c.Vincular || restante <= Tolerancia)
            continue;
        // a credit spends its balance once, however many of its parts are marked
        double &saldo = saldos.contains(c.Interno) ? saldos[c.Interno] : (saldos[c.Interno] = c.Saldo);
        // For a quote of 500 and a credit with balance 450 marked in parts of 300 and 400, the
        // first takes 300 and leaves 150 of balance and 200 of value. The second takes min(150,
        // 400, 200) = 150. The credit is stored as one use of 450, and 50 stays uncovered.
        const double valor = Arredondar(std::min({saldo, c.Valor, restante}));
        if (valor <= Tolerancia)
            continue;
        if (!usos.contains(c.Interno))
            ordem << c.Interno;
        usos[c.Interno] += valor;
        saldo -= valor;
        restante = Arredondar(restante - valor);
        total += valor;
    }
    // A row still being edited is posted before the cursor moves and the stored uses are deleted.
    if (creditos.isEditing())
        creditos.post();
    creditos.first();
    while (!creditos.isEmpty())
        creditos.remove();
    for (int credito : ordem) {
        creditos.append();
        creditos.fieldByName(QStringLiteral("VALOR")).setValue(Arredondar(usos[credito]));
        creditos.fieldByName(QStringLiteral("NUMINT")).setValue(credito);
        creditos.post();
    }
    // Written even when nothing was used, so that with no marks the quote ends with no uses and a
    // ValorCredito of 0.
    orcamento.fieldByName(QStringLiteral("ValorCredito")).setValue(total > Tolerancia ? Arredondar(total) : 0.0);
}

TSelecionarCreditos::TSelecionarCreditos(std::vector<TCreditoDisponivel> lista, bool somenteLeitura, QWidget *pai)
    : QDialog(pai), Lista(std::move(lista)), somenteLeitura_(somenteLeitura)
{
    setObjectName(QStringLiteral("TSelecionarCreditos"));
    setWindowTitle(somenteLeitura ? QString::fromUtf8("Consulta de Créditos") : QString::fromUtf8("Créditos de Clientes"));
    auto *layout = new QVBoxLayout(this);
    grdCreditos = new QTableWidget(this);
    grdCreditos->setObjectName(QStringLiteral("grdCreditos"));
    QStringList titulos{QStringLiteral("Valor"), QStringLiteral("Data"), QString::fromUtf8("Nº Interno"), QStringLiteral("Saldo"),
                        QStringLiteral("Nome"), QStringLiteral("Cadastro"), QString::fromUtf8("Histórico")};
    if (!somenteLeitura)
        titulos.prepend(QStringLiteral("Vincular"));
    grdCreditos->setColumnCount(int(titulos.size()));
    grdCreditos->setHorizontalHeaderLabels(titulos);
    grdCreditos->verticalHeader()->hide();
    grdCreditos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (somenteLeitura)
        grdCreditos->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    grdCreditos->setRowCount(int(Lista.size()));
    // The mark takes column 0 when it exists, so the texts start one column further on.
    const int primeira = somenteLeitura ? 0 : 1;
    for (int i = 0; i < int(Lista.size()); ++i) {
        const TCreditoDisponivel &c = Lista[size_t(i)];
        if (!somenteLeitura) {
            auto *marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marca->setCheckState(c.Vincular ? Qt::Checked : Qt::Unchecked);
            grdCreditos->setItem(i, 0, marca);
        }
        const QStringList textos{local.toString(c.Valor, 'f', 2), c.Data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(c.Interno),
                                 local.toString(c.Saldo, 'f', 2), c.Nome, QString::number(c.Cadastro), c.Historico};
        for (int k = 0; k < textos.size(); ++k)
            grdCreditos->setItem(i, primeira + k, new QTableWidgetItem(textos[k]));
    }
    if (!Lista.empty())
        grdCreditos->setCurrentCell(0, 0);
    layout->addWidget(grdCreditos);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    rodape->addWidget(ok);
    // The marks live only in the table until they are read here, and the caller takes them from
    // Lista after the dialog closes. Cancel skips this step.
    connect(ok, &QPushButton::clicked, this, [this] {
        LerMarcas();
        accept();
    });
    if (!somenteLeitura) {
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
        cancelar->setObjectName(QStringLiteral("btnCancelar"));
        rodape->addWidget(cancelar);
        connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    }
    layout->addLayout(rodape);
    resize(760, 320);
}

void TSelecionarCreditos::LerMarcas()
{
    if (somenteLeitura_)
        return;
    // Row i of the table stands for Lista[i]; turning on sorting in the grid would put marks on
    // the wrong credits.
    for (int i = 0; i < int(Lista.size()) && i < grdCreditos->rowCount(); ++i)
        if (QTableWidgetItem *marca = grdCreditos->item(i, 0))
            Lista[size_t(i)].Vincular = marca->checkState() == Qt::Checked;
}

void SelecionarCreditosCliente(db::Dataset &orcamento, db::Dataset &creditos, bool soDisponivel, bool somenteLeitura)
{
    if (!somenteLeitura && ValorDoOrcamento(orcamento) < Tolerancia)
        throw EErro(QString::fromUtf8("Valor do orçamento deve ser maior que zero"));
    std::vector<TCreditoDisponivel> lista = CreditosDoCliente(Valor(orcamento, "CLIENTE").toInt(), Valor(orcamento, "NUMORC").toInt());
    // The list opens with a fresh proposal, not with the uses stored in the quote. It is measured
    // against VALORLCTO, while AplicarCreditos stops at ValorDoOrcamento.
    if (!somenteLeitura)
        ProporCreditos(lista, Numero(orcamento, "VALORLCTO"), Valor(orcamento, "DATAEMI").toDateTime().date());
    // Without soDisponivel an empty list is still shown, and OK on it removes the quote's stored
    // uses.
    if (soDisponivel && lista.empty())
        return;
    TSelecionarCreditos janela(std::move(lista), somenteLeitura);
    if (ui::runModal(&janela) == QDialog::Accepted && !somenteLeitura)
        AplicarCreditos(orcamento, creditos, janela.Lista);
}

} // namespace caixas
