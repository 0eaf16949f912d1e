/*
 * Gathers the month's payments with withheld taxes, by supplier, and writes the R-4020 text of one
 * supplier at a time. Income tax goes straight from its query into a sorted map of lines. The
 * other withholdings are first collected by document, since the joins repeat their values, and
 * then split among natures of income into the same map. The map's order lets a single pass nest
 * the lines as beneficiary, nature and payment. MontarR4020 then turns one beneficiary and the
 * taxpayer's fields into text.
 */
#include "Reinf/eventos/Pagamentos.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <map>
#include <set>

namespace reinf {

namespace {

// The documents of the head office's CNPJ root, their items with a product, the supplier.
const char *const kBase = R"sql(from FILIAL M
  cross join PEMPRESA P
  inner join DOCPAG D on %1
  inner join DOCPAGIT I on I.NUMINT = D.NUMINT
  inner join REF on REF.NUMREF = I.NUMREF
  inner join CADASTRO C on C.NUMCAD = D.FORNECEDOR
  left outer join LOCAL L on L.LOCAL = D.LOCAL
  inner join FILIAL B on B.FILIAL = coalesce(D.FILIAL, L.FILIAL)
  %2
where M.FILIAL = :Matriz and coalesce(B.RaizCNPJ, left(P.CGC, 8)) = coalesce(M.RaizCNPJ, left(P.CGC, 8)) %3)sql";

// Filters the withholdings in the query. SelecaoDoTipo has to know the same names, because a type
// added only here would be counted as selection 4.
const char *const kTiposDeRetencao = "'RetençãoCSLL_COFINS_PIS', 'RetençãoCSLL', 'RetençãoCOFINS', 'RetençãoPIS'";

// Returns 1 to 4, the last being what remains of the filtered types, 'RetençãoPIS'. Selection 0 is
// kept for income tax, and invoices add 10 to these numbers.
int SelecaoDoTipo(const QString &tipo)
{
    if (tipo.compare(QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), Qt::CaseInsensitive) == 0)
        return 1;
    if (tipo.compare(QString::fromUtf8("RetençãoCSLL"), Qt::CaseInsensitive) == 0)
        return 2;
    if (tipo.compare(QString::fromUtf8("RetençãoCOFINS"), Qt::CaseInsensitive) == 0)
        return 3;
    return 4;
}

// Trimming matters because these texts become map keys: the same name with trailing spaces would
// otherwise open a second beneficiary.
QString TextoR4020(const db::Field &f) { return f.isNull() ? QString() : f.asString().trimmed(); }

using Chave = std::tuple<QString, QString, QString, QString, int>;  // CNPJ, name, nature, date, selection

// The zeros are needed, as a line's first amount is added with += to an entry the map has just
// created.
struct Valores {
    double Base = 0, Retido = 0;
};

// Each statement passed here must use :Matriz, :Inicio and :Seguinte. `inicio` has to be the first
// day of the month, since the range runs from it up to, but not including, the same day of the
// next month.
void AbrirR4020(db::Dataset &d, db::Connection &conexao, const QString &sql, const QString &matriz, const QDate &inicio)
{
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setCommandTimeout(0);
    d.setSql(sql);
    d.paramByName(QStringLiteral("Matriz")).setValue(matriz);
    d.paramByName(QStringLiteral("Inicio")).setValue(QDateTime(inicio, QTime(0, 0)));
    d.paramByName(QStringLiteral("Seguinte")).setValue(QDateTime(inicio.addMonths(1), QTime(0, 0)));
    d.open();
}

// A withholding document's rows (one per linked payable and nature): its base once, its payables
// once each, both split among its natures by the value of their items.
struct Documento {
    QString Cnpj, Nome, Data;
    int Selecao = 0;
    double Base = 0;
    // Value of the items by nature; the weights for the split.
    std::map<QString, double> ValorDaNatureza;
    // Keyed by the withholding's own number. A document with two natures and one withholding of
    // 46.50 comes as two rows, and both write 46.50 to the same key instead of adding up to 93.00.
    std::map<qint64, double> Retencoes;
    qint64 Grupo = 0;       // the collection of its invoice, 0 when paid by itself
    double Total = 0;       // TOTITENS
};

}

std::vector<BeneficiarioR4020> BeneficiariosR4020(db::Connection &conexao, const QString &matriz, const QDate &mes)
{
    if (!mes.isValid())
        return {};
    const QDate inicio(mes.year(), mes.month(), 1);
    std::map<Chave, Valores> linhas;

    {
        db::Dataset d(QStringLiteral("qryR4020IR"));
        // Income tax counts in the month the document was issued, whereas the withholdings below
        // count in the month of payment. Only items with IRRF above zero enter, so the gross value
        // leaves out the document's other items.
        AbrirR4020(d, conexao,
              QStringLiteral("select C.CGCCPF, C.NOMECAD, REF.CodNatRend_Reinf as Nat, D.DATAEMI, sum(I.VALOR * I.QTDE) as Bruto, "
                             "sum(I.IRRF * I.QTDE) as IR ") +
                  QString::fromUtf8(kBase).arg(QStringLiteral("D.DATAEMI >= :Inicio and D.DATAEMI < :Seguinte"), QString(),
                                               QStringLiteral("and coalesce(I.IRRF, 0) > 0")) +
                  QStringLiteral(" group by C.CGCCPF, C.NOMECAD, REF.CodNatRend_Reinf, D.DATAEMI"),
              matriz, inicio);
        for (d.first(); !d.eof(); d.next()) {
            Valores &v = linhas[{TextoR4020(d.field(0)), TextoR4020(d.field(1)), TextoR4020(d.field(2)),
                                 d.field(3).asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")), 0}];
            // Added, not assigned: rows that the database keeps apart, for instance by the hour in
            // DATAEMI, can meet under one key here.
            v.Base += d.field(4).asFloat();
            v.Retido += d.field(5).asFloat();
        }
    }

    std::map<std::pair<qint64, int>, Documento> documentos;  // by document and selection
    // Runs once for documents paid by themselves and once for those collected in an invoice. In
    // the second case the payment date and the withholdings belong to Q, the payable that shares
    // the document's FATURA, and not to D.
    const auto lerRetencoes = [&](bool fatura) {
        db::Dataset d(fatura ? QStringLiteral("qryR4020Faturas") : QStringLiteral("qryR4020Retencoes"));
        const QString juncao =
            fatura ? QStringLiteral("D.SITPGTO = 'T' and D.FATURA is not null "
                                    "inner join FATURAPG F on F.FATURA = D.FATURA "
                                    "inner join DOCPAG Q on Q.FATURA = D.FATURA and Q.SITPGTO = 'Q' and Q.DATAPGTO >= :Inicio and Q.DATAPGTO < :Seguinte")
                   : QStringLiteral("D.DATAPGTO >= :Inicio and D.DATAPGTO < :Seguinte");
        const QString retencao = QStringLiteral("inner join DOCPAG W on W.DespesaPag = %1 and W.Tipo in (%2)")
                                     .arg(fatura ? QStringLiteral("Q.NUMINT") : QStringLiteral("D.NUMINT"), QString::fromUtf8(kTiposDeRetencao));
        const QString pago = fatura ? QStringLiteral("Q.NUMINT as Grupo, Q.DATAPGTO as Pagamento") : QStringLiteral("0 as Grupo, D.DATAPGTO as Pagamento");
        // Must name the same columns as `pago`, except the constant 0, because the query groups by
        // all it does not sum.
        const QString grupo = fatura ? QStringLiteral("Q.NUMINT, Q.DATAPGTO") : QStringLiteral("D.DATAPGTO");
        AbrirR4020(d, conexao,
              QStringLiteral("select C.CGCCPF, C.NOMECAD, REF.CodNatRend_Reinf as Nat, D.NUMINT, W.Tipo, W.NUMINT as Retencao, W.VALOR as Retido, "
                             "D.VALOR, D.VALORLCTO, D.TOTITENS, sum(I.VALOR * I.QTDE) as ValorNat, %1 ")
                      .arg(pago) +
                  QString::fromUtf8(kBase).arg(juncao, retencao, QString()) +
                  QStringLiteral(" group by C.CGCCPF, C.NOMECAD, REF.CodNatRend_Reinf, D.NUMINT, W.Tipo, W.NUMINT, W.VALOR, D.VALOR, D.VALORLCTO, "
                                 "D.TOTITENS, %1")
                      .arg(grupo),
              matriz, inicio);
        for (d.first(); !d.eof(); d.next()) {
            // An invoice's CSLL becomes 12 and a direct one stays 2, so they remain separate
            // payments even on the same day; the remainder by 10 later gives the tax back.
            const int selecao = SelecaoDoTipo(TextoR4020(d.fieldByName(QStringLiteral("Tipo")))) + (fatura ? 10 : 0);
            // A document with two types of withholding gets two entries, each with its own full
            // base. The fields below are assigned, not added, as they repeat on every row of the
            // entry.
            Documento &doc = documentos[{d.fieldByName(QStringLiteral("NUMINT")).asLargeInt(), selecao}];
            doc.Cnpj = TextoR4020(d.field(0));
            doc.Nome = TextoR4020(d.field(1));
            doc.Selecao = selecao;
            doc.Data = d.fieldByName(QStringLiteral("Pagamento")).asDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
            doc.Grupo = d.fieldByName(QStringLiteral("Grupo")).asLargeInt();
            doc.Total = d.fieldByName(QStringLiteral("TOTITENS")).asFloat();
            const double lcto = d.fieldByName(QStringLiteral("VALORLCTO")).asFloat();
            // A direct payment may cover just part of the posting, so the base is that part of the
            // items' total: VALOR 500 of VALORLCTO 1000 with TOTITENS 1200 gives 600. A zero
            // posting gives base 0 and avoids the division. An invoiced document takes its whole
            // total.
            doc.Base = fatura ? doc.Total : (lcto != 0 ? d.fieldByName(QStringLiteral("VALOR")).asFloat() / lcto * doc.Total : 0);
            doc.ValorDaNatureza[TextoR4020(d.field(2))] = d.fieldByName(QStringLiteral("ValorNat")).asFloat();
            doc.Retencoes[d.fieldByName(QStringLiteral("Retencao")).asLargeInt()] = d.fieldByName(QStringLiteral("Retido")).asFloat();
        }
    };
    lerRetencoes(false);
    lerRetencoes(true);

    // an invoice's withholding belongs to its documents by their totals
    std::map<std::pair<qint64, int>, double> totalDoGrupo;
    // Needs its own pass: no share can be worked out before all the documents of the invoice have
    // been added up.
    for (const auto &[k, doc] : documentos)
        if (doc.Grupo)
            totalDoGrupo[{doc.Grupo, doc.Selecao}] += doc.Total;
    for (const auto &[k, doc] : documentos) {
        double retido = 0;
        for (const auto &[_, valor] : doc.Retencoes)
            retido += valor;
        if (doc.Grupo) {
            const double total = totalDoGrupo[{doc.Grupo, doc.Selecao}];
            // Each document of the invoice carries the whole withholding until this point. With
            // totals of 600 and 400 and 46.50 withheld, they keep 27.90 and 18.60.
            retido = total != 0 ? retido * doc.Total / total : 0;
        }
        double valorDosItens = 0;
        for (const auto &[_, v] : doc.ValorDaNatureza)
            valorDosItens += v;
        for (const auto &[natureza, v] : doc.ValorDaNatureza) {
            // Items of 300 and 100 give shares of 0.75 and 0.25. If the items add up to zero the
            // natures share equally; the size is at least 1, since the row that creates a document
            // also records a nature.
            const double parte = valorDosItens != 0 ? v / valorDosItens : 1.0 / double(doc.ValorDaNatureza.size());
            // Documents of one supplier with the same nature, date and selection add up to a
            // single payment.
            Valores &x = linhas[{doc.Cnpj, doc.Nome, natureza, doc.Data, doc.Selecao}];
            x.Base += doc.Base * parte;
            x.Retido += retido * parte;
        }
    }

    std::vector<BeneficiarioR4020> r;
    for (const auto &[k, v] : linhas) {
        const auto &[cnpj, nome, natureza, data, selecao] = k;
        // Comparing with the last entry is enough because the map is sorted by CNPJ, name, nature,
        // date and selection. Changing the order of Chave would split beneficiaries or natures.
        if (r.empty() || r.back().Cnpj != cnpj || r.back().Nome != nome)
            r.push_back({cnpj, nome, {}});
        // Taken after the push_back above, which may move the vector's elements.
        auto &naturezas = r.back().Naturezas;
        if (naturezas.empty() || naturezas.back().Natureza != natureza)
            naturezas.push_back({natureza, {}});
        PagamentoR4020 p;
        p.Data = data;
        p.Selecao = selecao;
        p.Bruto = v.Base;
        // Fills the base and tax of one kind only, so a day with income tax and CSLL yields two
        // payments, each with its own gross value.
        switch (selecao % 10) {
        case 0: p.BaseIR = v.Base; p.IR = v.Retido; break;
        case 1: p.BaseAgreg = v.Base; p.Agreg = v.Retido; break;
        case 2: p.BaseCSLL = v.Base; p.CSLL = v.Retido; break;
        case 3: p.BaseCofins = v.Base; p.Cofins = v.Retido; break;
        default: p.BasePP = v.Base; p.PP = v.Retido; break;
        }
        naturezas.back().Pagamentos.push_back(p);
    }
    return r;
}

// Expects `c` as DadosDoContribuinte returns it, and gives the text for this single beneficiary.
QStringList MontarR4020(const LinhaDeValores &c, const BeneficiarioR4020 &b, const QString &recibo)
{
    const auto valor = [](const std::optional<double> &v) { return v ? ValorTx2(*v) : QString(); };
    ValoresTx2 v;
    v.Campos = c;
    v.Campos[QStringLiteral("perApurFormatada")] = c.value(QStringLiteral("perApur"));
    v.Campos[QStringLiteral("nrRecibo")] = recibo;
    v.Campos[QStringLiteral("cnpjBenef")] = b.Cnpj;
    auto &naturezas = v.Grupos[QStringLiteral("natureza")];
    auto &pagamentos = v.Grupos[QStringLiteral("pagamento")];
    int n = 0;
    for (const NaturezaR4020 &natureza : b.Naturezas) {
        // An item whose service has no CodNatRend_Reinf arrives with an empty nature. It is kept
        // until here so that the user hears of it, and the exception stops the whole text.
        if (natureza.Natureza.isEmpty())
            throw EErro(QString::fromUtf8("O servico selecionado na nota deste fornecedor está sem o tipo de serviço do REINF informado."));
        // Ties the two flat groups together: the second nature gets "#chave" 2 and its payments
        // carry "#pai" 2. The count restarts with each beneficiary.
        const QString chave = QString::number(++n);
        naturezas << LinhaDeValores{{QStringLiteral("#chave"), chave}, {QStringLiteral("natRend"), natureza.Natureza}};
        for (const PagamentoR4020 &p : natureza.Pagamentos)
            pagamentos << LinhaDeValores{{QStringLiteral("#pai"), chave},
                                         {QStringLiteral("dtFG"), p.Data},
                                         {QStringLiteral("vlrBruto"), ValorTx2(p.Bruto)},
                                         {QStringLiteral("vlrBaseIR"), valor(p.BaseIR)},
                                         {QStringLiteral("vlrIR"), valor(p.IR)},
                                         {QStringLiteral("vlrBaseAgreg"), valor(p.BaseAgreg)},
                                         {QStringLiteral("vlrAgreg"), valor(p.Agreg)},
                                         {QStringLiteral("vlrBaseCSLL"), valor(p.BaseCSLL)},
                                         {QStringLiteral("vlrCSLL"), valor(p.CSLL)},
                                         {QStringLiteral("vlrBaseCofins"), valor(p.BaseCofins)},
                                         {QStringLiteral("vlrCofins"), valor(p.Cofins)},
                                         {QStringLiteral("vlrBasePP"), valor(p.BasePP)},
                                         {QStringLiteral("vlrPP"), valor(p.PP)}};
    }
    return LinhasTx2(Layout(EventoTx2::R4020), v);
}

}
