/*
 * Rebuilds the history of one bank entry from the change log and shows it as a tree. A log row
 * holds a single value, the one a field had before the change, so HistoricoDoLancamento takes the
 * new value from the field's next log row or, failing that, from the entry as it stands now. It
 * reads both sources into memory first, then groups neighbouring rows into changes. Pesquisar runs
 * it for the number typed and adds one item per change, with a child for each field.
 */
#include "banking/ConsultaRegTabDiario.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// One logged field; several of these in a row make up one change.
struct TLinhaDoRegistro {
    qint64 Id = 0;
    QDateTime Data;
    QString Operador, Operacao, Campo;
    QVariant Valor;
};

QString Texto(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Binary values are read as Latin-1 text and cut to their first 2000 bytes.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().left(2000));
    QString t = v.toString();
    // a logged number reads as the field shows it ("150.0" and "150" alike)
    bool numero = false;
    // Only a number with a point is rewritten, so "150.0" becomes "150" while a code such as
    // "00150" keeps its zeros.
    const double d = t.toDouble(&numero);
    if (numero && t.contains(u'.'))
        t = QString::number(d, 'g', 15);
    return t.left(2000);
}

} // namespace

std::vector<TAlteracaoDoLancamento> HistoricoDoLancamento(int numlan)
{
    std::vector<TLinhaDoRegistro> linhas;
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select ID, Data, Operador, Operacao, Campo, coalesce(ValorEmString, ValorEmTexto), ValorEmBinario from RegTab "
                                "where Tabela = 'DIARIO' and idTabela = :NUMINT order by ID"));
        q.paramByName(QStringLiteral("NUMINT")).setValue(numlan);
        q.open();
        for (; !q.eof(); q.next()) {
            TLinhaDoRegistro l;
            l.Id = q.field(0).asLargeInt();
            l.Data = q.field(1).asDateTime();
            // Milliseconds are dropped so that rows logged moments apart fall into one change:
            // 10:00:05.120 and 10:00:05.480 both become 10:00:05.
            l.Data.setTime(QTime(l.Data.time().hour(), l.Data.time().minute(), l.Data.time().second()));
            l.Operador = q.field(2).asString().trimmed();
            l.Operacao = q.field(3).asString().trimmed().toUpper();
            l.Campo = q.field(4).asString().trimmed().left(32);
            // The text columns win; the binary one is used only when both of them are null.
            l.Valor = q.field(5).isNull() ? q.field(6).value() : q.field(5).value();
            linhas.push_back(l);
        }
    }
    // the entry as it stands: its columns are read by name from the row, never put into a statement
    std::map<QString, QVariant> atual;
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select * from DIARIO where NUMLAN = :NUMLAN"));
        q.paramByName(QStringLiteral("NUMLAN")).setValue(numlan);
        q.open();
        // A deleted entry has no row here, so the map stays empty and its last values show an
        // empty new value. Names are stored in upper case to match the lookup further down.
        if (!q.isEmpty())
            for (int i = 0; i < q.fieldCount(); ++i)
                atual[q.field(i).fieldName().toUpper()] = q.field(i).value();
    }
    std::vector<TAlteracaoDoLancamento> r;
    QString operacao;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const TLinhaDoRegistro &l = linhas[i];
        // A new change starts when the second, the operator or the operation differs from the row
        // before. This relies on the query's order by ID. The raw letter is kept in operacao
        // because the change itself stores the word shown to the user.
        if (r.empty() || r.back().Data != l.Data || r.back().Operador != l.Operador || operacao != l.Operacao) {
            operacao = l.Operacao;
            TAlteracaoDoLancamento a;
            a.Data = l.Data;
            a.Operador = l.Operador;
            a.Operacao = l.Operacao == u"U" ? QString::fromUtf8("Alteração") : l.Operacao == u"I" ? QString::fromUtf8("Inclusão") : QString::fromUtf8("Exclusão");
            a.Lancamento = numlan;
            r.push_back(a);
        }
        TCampoDaAlteracao c;
        c.Campo = l.Campo;
        // An inclusion has no earlier value, whatever the log row holds.
        c.ValorAnterior = l.Operacao == u"I" ? QString() : Texto(l.Valor);
        // the field's next change, at least a second later, holds the value this one left
        bool proxima = false;
        // If the log holds 100 at 10:00 and 120 at 11:00 and the entry now has 150, the first
        // change reads 100 to 120. The second finds no later row and reads 120 to 150 from the
        // map. Rows of the same second are passed over because they belong to the same moment, not
        // to a later change.
        for (size_t j = i + 1; j < linhas.size(); ++j)
            if (linhas[j].Campo.compare(l.Campo, Qt::CaseInsensitive) == 0 && l.Data.secsTo(linhas[j].Data) >= 1) {
                c.ValorNovo = Texto(linhas[j].Valor);
                proxima = true;
                break;
            }
        if (!proxima) {
            const auto it = atual.find(l.Campo.toUpper());
            c.ValorNovo = it == atual.end() ? QString() : Texto(it->second);
        }
        // The list can't be empty here: the first row always opens a change.
        r.back().Campos.push_back(c);
    }
    return r;
}

TConsultaRegTabDiario::TConsultaRegTabDiario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaRegTabDiario"));
    setWindowTitle(QString::fromUtf8("Histórico de um registro do movimento bancário"));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    edtLancamento = new QLineEdit(this);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    auto *rotulo = new QLabel(QString::fromUtf8("Lançamento:"), this);
    rotulo->setBuddy(edtLancamento);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(rotulo);
    topo->addWidget(edtLancamento);
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    grdRegistros = new QTreeWidget(this);
    grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    // a change's row opens into its fields: "Campo", "Valor anterior", "Valor novo"
    grdRegistros->setHeaderLabels({QStringLiteral("Data / Campo"), QStringLiteral("Operador / Valor anterior"),
                                   QString::fromUtf8("Operação / Valor novo"), QString::fromUtf8("Lançamento")});
    layout->addWidget(grdRegistros);
    connect(btnPesquisar, &QPushButton::clicked, this, &TConsultaRegTabDiario::Pesquisar);
    connect(edtLancamento, &QLineEdit::returnPressed, this, &TConsultaRegTabDiario::Pesquisar);
    Memoria.addText(QStringLiteral("edtLancamento.Text"), [this] { return edtLancamento->text(); },
                    [this](const QString &v) { edtLancamento->setText(v); });
}

void TConsultaRegTabDiario::Pesquisar()
{
    // Clearing deletes the items of the previous search, which would otherwise stay above the new
    // ones.
    grdRegistros->clear();
    // Text that is empty or not an integer converts to 0, and the search then runs for entry 0.
    for (const TAlteracaoDoLancamento &a : HistoricoDoLancamento(edtLancamento->text().trimmed().toInt())) {
        auto *item = new QTreeWidgetItem(grdRegistros, {a.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), a.Operador, a.Operacao,
                                                        QString::number(a.Lancamento)});
        // Passing the parent item to the constructor both attaches the child and gives the parent
        // its ownership.
        for (const TCampoDaAlteracao &c : a.Campos)
            new QTreeWidgetItem(item, {c.Campo, c.ValorAnterior, c.ValorNovo});
    }
}

void AbrirConsultaRegTabDiario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TConsultaRegTabDiario(ui::mainWindow(), std::move(solicitante)));
}
