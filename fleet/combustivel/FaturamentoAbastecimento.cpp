/*
 * Merges marked external fuellings into one payable, and undoes such a billing. MontarFaturamento
 * reads the fuellings and adds them up in whole cents, GerarFaturamentoNoEditor types the result
 * into a document editor, and the callback it receives saves it. During that save
 * TEditorDoFaturamento calls VincularAbastecimentos, so a refused link raises inside the save. The
 * link is the fuelling's ID_Docpag holding the payable's NUMINT; EstornarFaturamento clears it
 * before the payable is deleted.
 */
#include "fleet/combustivel/FaturamentoAbastecimento.h"

#include "fleet/combustivel/RegrasDaLubrificacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "Sf/editor/ConjuntosAbertos.h"

#include <QDateTime>
#include <cmath>

namespace faturamento_abastecimento {

// Money is compared and added as whole cents, since sums of doubles drift: 0.1 + 0.2 is not
// exactly 0.3, but 10 + 20 is 30.
qint64 centavos(double v)
{
    return std::llround(v * 100);
}

// Unit prices are compared at four places as integers: 17.5 / 3 becomes 58333, that is 5.8333.
qint64 decimosDeMilesimo(double v)
{
    return std::llround(v * 10000);
}

// The SQL goes in before the parameters, because it is what names them. The dataset stays open and
// belongs to the caller.
void abrir(db::Dataset &d, db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
}

// The count of rows touched is what VincularAbastecimentos relies on to notice a fuelling that was
// already billed.
int executarNoFaturamento(db::Connection &c, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryFaturamento"));
    d.setConnection(&c);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.execSQL();
    return d.rowsAffected();
}

// Adds the value to the entry with the same category and cost centre, or appends one. Each step is
// rounded to the cent, so 10.10 and 5.25 give exactly 1535 cents. Category totals pass an empty
// centre and so match by category alone.
void somar(QList<TRateioDoFaturamento> &lista, const QString &categoria, const QString &centro, double valor)
{
    for (TRateioDoFaturamento &r : lista)
        if (r.Categoria == categoria && r.CentroDeCusto == centro) {
            r.Valor = double(centavos(r.Valor) + centavos(valor)) / 100;
            return;
        }
    lista << TRateioDoFaturamento{categoria, centro, double(centavos(valor)) / 100};
}

}

using namespace faturamento_abastecimento;

// Merges while reading, fuelling by fuelling, and compares the totals at the end. It only reads,
// so a refusal leaves the database as it was.
TFaturamento MontarFaturamento(db::Connection &c, const QList<int> &marcados)
{
    if (marcados.isEmpty())
        throw EErro(QString::fromUtf8("Marque os abastecimentos que a fatura cobre"));
    TFaturamento f;
    // Summed from the lines themselves, apart from the items, so that the final comparison can
    // detect a value lost in the merge.
    qint64 totalDosAbastecimentos = 0;
    for (int numint : marcados) {
        f.Abastecimentos << numint;
        db::Dataset linhas(QStringLiteral("qryDocpagcp"));
        // its lines by increasing unit value, so the items come out in that order; a line
        // without a quantity is refused below, not divided by
        abrir(linhas, c,
              QStringLiteral("select NUMREF, QTDE, VALOR from DOCPAGCP where NUMINT = :N "
                             "order by case when QTDE = 0 then 0 else round(VALOR / QTDE, 4) end, Id_DOCPAGCP"),
              {{QStringLiteral("N"), numint}});
        // Record numbers start at 1, field indexes at 0.
        for (int i = 1; i <= linhas.recordCount(); ++i) {
            linhas.setRecNo(i);
            const double qtde = linhas.field(1).asFloat();
            const double valor = linhas.field(2).asFloat();
            if (std::fabs(qtde) < 0.0000004)
                throw EErro(QString::fromUtf8("O abastecimento %1 tem combustível sem quantidade").arg(numint));
            // Lines of 10 for 59.90 and 20 for 119.80 both come to 5.9900 and, for one product,
            // make a single item of 30 for 179.70. A line at 5.9901 would open a second item.
            const double unitario = double(decimosDeMilesimo(valor / qtde)) / 10000;
            const int produto = linhas.field(0).asInteger();
            totalDosAbastecimentos += centavos(valor);
            bool juntou = false;
            // one item per product and unit price exactly
            for (TItemDoFaturamento &item : f.Itens)
                if (item.Produto == produto && decimosDeMilesimo(item.ValorUnitario) == decimosDeMilesimo(unitario)) {
                    item.Quantidade += qtde;
                    item.Total = double(centavos(item.Total) + centavos(valor)) / 100;
                    juntou = true;
                    break;
                }
            if (!juntou)
                f.Itens << TItemDoFaturamento{produto, qtde, unitario, double(centavos(valor)) / 100};
        }
        db::Dataset categorias(QStringLiteral("qryDocpagev"));
        abrir(categorias, c, QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC = :N order by id"), {{QStringLiteral("N"), numint}});
        for (int i = 1; i <= categorias.recordCount(); ++i) {
            categorias.setRecNo(i);
            somar(f.Categorias, categorias.field(0).asString(), QString(), categorias.field(1).asFloat());
        }
        // Cost centre shares merge by category and centre together; one centre under two
        // categories stays as two entries.
        db::Dataset centros(QStringLiteral("qryDocpagcc"));
        abrir(centros, c, QStringLiteral("select CONTAEV, CONTACC, VALOR from DOCPAGCC where NUMDOC = :N order by id"), {{QStringLiteral("N"), numint}});
        for (int i = 1; i <= centros.recordCount(); ++i) {
            centros.setRecNo(i);
            somar(f.CentrosDeCusto, centros.field(0).asString(), centros.field(1).asString(), centros.field(2).asFloat());
        }
    }
    qint64 totalDosItens = 0;
    // Quantity 3 for 10.00 passes: 3 x 3.3333 = 9.9999 rounds to 10.00. Quantity 1000 for 3333.33
    // is refused, because 1000 x 3.3333 gives only 3333.30.
    for (const TItemDoFaturamento &item : f.Itens) {
        // the unit price rounded to four places must give back what the fuellings cost
        if (centavos(item.Quantidade * item.ValorUnitario) != centavos(item.Total))
            throw EErro(QString::fromUtf8("O preço unitário %1 do produto %2 não reproduz o valor dos abastecimentos (%3)")
                            .arg(QString::number(item.ValorUnitario, 'f', 4), QString::number(item.Produto), NumeroDaMensagem(item.Total)));
        totalDosItens += centavos(item.Total);
    }
    if (totalDosItens != totalDosAbastecimentos)
        throw EErro(QString::fromUtf8("Os itens da fatura não somam o valor dos abastecimentos"));
    f.Total = double(totalDosItens) / 100;
    return f;
}

// The update takes a fuelling only while its ID_Docpag is null, so one billed meanwhile changes no
// row and the count falls short: with 3 marked and 2 linked, it raises for 1 of 3. A number marked
// twice fails the same way, as its second update finds the link filled. Links made before the
// raise are undone only by the caller's transaction, so call it inside one.
void VincularAbastecimentos(db::Connection &c, int pagar, const QList<int> &marcados)
{
    int vinculados = 0;
    for (int numint : marcados)
        vinculados += executarNoFaturamento(c,
                                            QStringLiteral("update DOCPAG set ID_Docpag = :P where NUMINT = :N and ID_Docpag is null "
                                                           "and Tipo = 'Abastecimento externo'"),
                                            {{QStringLiteral("P"), pagar}, {QStringLiteral("N"), numint}});
    if (vinculados != marcados.size())
        throw EErro(QString::fromUtf8("%1 dos %2 abastecimentos marcados já foram faturados em outro documento; nada foi gravado")
                        .arg(marcados.size() - vinculados)
                        .arg(marcados.size()));
}

namespace faturamento_abastecimento {

// The links are written after the payable's row, inside the editor's save transaction.
class TEditorDoFaturamento : public TEdicaoDocFinanceiro {
public:
    explicit TEditorDoFaturamento(QList<int> marcados)
        : TEdicaoDocFinanceiro(ui::mainWindow(), 30, 1, QStringLiteral("DOCPAG")), marcados_(std::move(marcados))
    {
    }
    // The inherited step runs first, then NUMINT is read from the record just written. The
    // exception of a refused link must leave this method, or the payable would be kept without its
    // fuellings.
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        VincularAbastecimentos(ModuloDados->Empresa, TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), marcados_);
    }

private:
    QList<int> marcados_;
};

// Only a record at rest is put into edit; one already being inserted or edited goes on collecting
// fields.
void noRegistro(db::Dataset &d, const QString &campo, const QVariant &v)
{
    if (d.state() == db::DatasetState::Browse)
        d.edit();
    d.fieldByName(campo).setValue(v);
}

void esvaziar(db::Dataset *d)
{
    if (d)
        sf::RemoverTodasAsLinhas(*d);
}

}

int GerarFaturamentoNoEditor(int fornecedor, const QDate &emissao, const QList<int> &marcados,
                             const std::function<bool(TEdicaoDocFinanceiro &)> &gravar)
{
    if (fornecedor == 0)
        throw EErro(QStringLiteral("O fornecedor deve ser definido"));
    // Done before the editor is created, so a refused set of marks opens nothing.
    const TFaturamento f = MontarFaturamento(ModuloDados->Empresa, marcados);
    auto editor = std::make_unique<TEditorDoFaturamento>(marcados);
    if (editor->NaoInicializado())
        return 0;
    editor->Interativo = true;
    editor->AbrirNovoregistro();
    db::Dataset &m = editor->TabelaEdicao;
    noRegistro(m, QStringLiteral("DATAEMI"), QDateTime(emissao, QTime(0, 0)));
    noRegistro(m, QStringLiteral("FORNECEDOR"), fornecedor);
    db::Dataset *itens = editor->ItensDoDocumento();
    if (!itens)
        throw EErro(QStringLiteral("Erro ao gerar documento"));
    // Whatever lines the new document starts with are removed, so that only the merged items are
    // billed.
    esvaziar(itens);
    // The editor receives unit price and quantity, not the item's total. That is why
    // MontarFaturamento insists that their product gives the total back to the cent.
    for (const TItemDoFaturamento &item : f.Itens)
        editor->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            noRegistro(d, QStringLiteral("NUMREF"), item.Produto);
            noRegistro(d, QStringLiteral("VALOR"), item.ValorUnitario);
            noRegistro(d, QStringLiteral("QTDE"), item.Quantidade);
        });
    db::Dataset *categorias = editor->Conjunto(QStringLiteral("qryDocpagev"));
    db::Dataset *centros = editor->Conjunto(QStringLiteral("qryDocpagcc"));
    // Emptied after the items are in, so rows present by then give way to the sums taken from the
    // fuellings.
    esvaziar(centros);
    esvaziar(categorias);
    // A null dataset is skipped, just as esvaziar accepts one.
    const auto acrescentar = [](db::Dataset *d, const TRateioDoFaturamento &r, bool comCentro) {
        if (!d)
            return;
        d->append();
        d->fieldByName(QStringLiteral("CONTAEV")).setValue(r.Categoria);
        if (comCentro)
            d->fieldByName(QStringLiteral("CONTACC")).setValue(r.CentroDeCusto);
        d->fieldByName(QStringLiteral("VALOR")).setValue(r.Valor);
        d->post();
    };
    for (const TRateioDoFaturamento &r : f.Categorias)
        acrescentar(categorias, r, false);
    for (const TRateioDoFaturamento &r : f.CentrosDeCusto)
        acrescentar(centros, r, true);
    // A number is returned only if the callback accepts, the editor reports a save and a record is
    // still there to read it from.
    if (!gravar(*editor) || !editor->Gravou() || !m.isActive() || m.isEmpty())
        return 0;
    return m.fieldByName(QStringLiteral("NUMINT")).asInteger();
}

bool EhFaturamentoDeAbastecimento(db::Connection &c, int pagar)
{
    db::Dataset d(QStringLiteral("qryDocpag"));
    abrir(d, c,
          QStringLiteral("select count(*) from DOCPAG where NUMINT = :N and NUMINT in "
                         "(select ID_Docpag from DOCPAG where Tipo = 'Abastecimento externo' and ID_Docpag is not null)"),
          {{QStringLiteral("N"), pagar}});
    // A count gives one row even when nothing matches, so the field can be read without an empty
    // test.
    return d.field(0).asInteger() > 0;
}

// Payables without linked fuellings are refused first, so this cannot delete an ordinary payable.
// Clearing the links and deleting share one transaction: if the procedure raises, the commit is
// not reached and the fuellings stay billed.
void EstornarFaturamento(db::Connection &c, int pagar)
{
    if (pagar <= 0 || !EhFaturamentoDeAbastecimento(c, pagar))
        throw EErro(QString::fromUtf8("Não há documento selecionado"));
    db::TransactionGuard t(c);
    executarNoFaturamento(c, QStringLiteral("update DOCPAG set ID_Docpag = NULL where ID_Docpag = :N"), {{QStringLiteral("N"), pagar}});
    db::Dataset proc(QStringLiteral("stpExcluirDocpag"));
    proc.setConnection(&c);
    proc.setProcedureName(QStringLiteral("ExcluirDocpag;1"));
    proc.params().add(db::Param(QStringLiteral("NUMINT"), db::FieldType::Integer));
    proc.paramByName(QStringLiteral("NUMINT")).setValue(pagar);
    proc.execProc();
    t.commit();
}
