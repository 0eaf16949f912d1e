/*
 * Builds and rebalances a document's instalments, where the first one lives in the header record
 * and the others are rows of a separate dataset. GerarVencimentos adds up what header and rows
 * hold: with a positive sum it rescales the amounts that may change, otherwise it has the editor's
 * calculator work out new instalments. CopiarParcelas writes a computed list into header and rows,
 * and RatearValor does a similar spread over rows alone. Changes to the header are left unposted,
 * while rows are posted one by one.
 */
#include "Sf/parcelas/GeracaoDeVencimentos.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/editor/ReterValores.h"

#include <cmath>

using namespace sf::leitura;

namespace {

void EditarVencimento(db::Dataset &d)
{
    if (!d.isEditing())
        d.edit();
}

// A blank situation counts as pending; anything other than blank or 'P' is treated as settled and
// keeps its amount in the spreads.
bool Pendente(const db::Dataset &d)
{
    const QString s = Texto(d, "SITPGTO");
    return s.isEmpty() || s == u"P";
}

// Kinds 14 and 30 are the receivables that carry the customer's contractual discount.
double DescontoDoCliente(TEdicaoDocFinanceiro &e, double valor)
{
    const int tipo = e.TipoDocumento();
    if (!e.Receber() || (tipo != 14 && tipo != 30))
        return 0;
    const QVariant cliente = Valor(e.TabelaEdicao, "CLIENTE");
    if (cliente.isNull())
        return 0;
    // The stored figure is a percentage, so 2.5 on a value of 1000 gives 25; a percentage that is
    // not positive gives no discount.
    const double percentual =
        PrimeiroValor(QStringLiteral("select DescontoContratual from CLIENTE where CLIENTE = :C"), {cliente}).toDouble();
    return ValorPositivo(percentual) ? percentual * valor * 0.01 : 0.0;
}

} // namespace

void CopiarParcelas(TEdicaoDocFinanceiro &e, db::Dataset &parcelas, const std::vector<itmVcto> &lista)
{
    // An empty list leaves header and rows as they were, and it also protects the front() call
    // below.
    if (lista.empty())
        return;
    db::Dataset &m = e.TabelaEdicao;
    EditarVencimento(m);
    const itmVcto &primeira = lista.front();
    m.fieldByName(QStringLiteral("VALOR")).setValue(primeira.Valor);
    m.fieldByName(QStringLiteral("DATAVENC")).setValue(sf::VencimentoDaPrimeiraParcela(e, primeira.Vencimento));
    m.fieldByName(QStringLiteral("SITPGTO")).setValue(primeira.Quitada ? QStringLiteral("Q") : QStringLiteral("P"));
    // The rows take the header's key only when it already has one; with a null key NUMINT is left
    // unset.
    const QVariant numint = Valor(m, "NUMINT");
    // Starts at 1 because element 0 went into the header. Rows are only appended, so any that
    // already exist stay beside the new ones.
    for (size_t i = 1; i < lista.size(); ++i) {
        const itmVcto &p = lista[i];
        parcelas.append();
        if (!numint.isNull())
            parcelas.fieldByName(QStringLiteral("NUMINT")).setValue(numint);
        parcelas.fieldByName(QStringLiteral("VALOR")).setValue(p.Valor);
        parcelas.fieldByName(QStringLiteral("DATAVENC")).setValue(p.Vencimento);
        parcelas.fieldByName(QStringLiteral("SITPGTO")).setValue(p.Situacao.isEmpty() ? QStringLiteral("P") : p.Situacao);
        if (!p.Historico.isEmpty())
            parcelas.fieldByName(QStringLiteral("Historico")).setValue(p.Historico);
        if (!p.CodDoc.isEmpty())
            parcelas.fieldByName(QStringLiteral("CODDOC")).setValue(p.CodDoc);
        parcelas.post();
    }
}

void RatearValor(double total, db::Dataset &parcelas)
{
    double pendentes = 0, quitadas = 0;
    int nPendentes = 0;
    ParaCadaLinha(parcelas, [&](db::Dataset &l) {
        if (Pendente(l)) {
            pendentes += Numero(l, "VALOR");
            ++nPendentes;
        } else {
            quitadas += Numero(l, "VALOR");
        }
    });
    if (nPendentes == 0)
        throw EErro(QStringLiteral("Não há nenhuma parcela pendente para redistribuir o novo valor"));
    // Settled rows are taken off first: a total of 100 with 40 settled leaves 60 for the pending
    // ones.
    const double alvo = total - quitadas;
    double restante = alvo;
    int vistas = 0;
    ParaCadaLinha(parcelas, [&](db::Dataset &l) {
        if (!Pendente(l))
            return;
        ++vistas;
        // The last pending row takes whatever is left, so the rounded parts add up exactly: 100
        // over three equal rows gives 33.33, 33.33 and 33.34. When the pending rows hold no value
        // there is no proportion to follow, and the target is split evenly.
        const double v = vistas == nPendentes ? Arredondar(restante)
                         : ValorPositivo(pendentes)
                             ? Arredondar(alvo * Numero(l, "VALOR") / pendentes)
                             : Arredondar(alvo / nPendentes);
        restante -= v;
        l.edit();
        l.fieldByName(QStringLiteral("VALOR")).setValue(v);
        l.post();
    });
}

bool GerarVencimentos(TEdicaoDocFinanceiro &e, bool interativo)
{
    db::Dataset *parcelas = e.Vencimentos();
    if (!parcelas || !e.CalculaVencimentos)
        return false;
    db::Dataset &m = e.TabelaEdicao;
    const double valor = Numero(m, "VALORLCTO");
    // A new document's instalments all give way, but an advance's deduction ('A') never does.
    const bool inserindo = m.state() == db::DatasetState::Insert;
    const auto cede = [inserindo](const db::Dataset &d) {
        return Pendente(d) || (inserindo && Texto(d, "SITPGTO").trimmed().toUpper() != u"A");
    };
    // The header counts as an instalment too, so both sums start from it before the rows are
    // added.
    double todas = Numero(m, "VALOR"), pendentes = cede(m) ? todas : 0.0;
    ParaCadaLinha(*parcelas, [&](db::Dataset &l) {
        const double v = Numero(l, "VALOR");
        todas += v;
        if (cede(l))
            pendentes += v;
    });
    if (ValorPositivo(todas)) {
        // Settled instalments keep their amounts; the pending ones share the rest in proportion
        // to what they had, the cents left over on the last one rescaled. Every new amount is
        // known before the first is written.
        if (!ValorPositivo(pendentes))
            throw EErro(QStringLiteral("Não há nenhuma parcela pendente para redistribuir o novo valor"));
        // With 100 pending in the header, rows of 100 pending and 100 settled, and a new value of
        // 400, the factor is (400 - 100) / 200 = 1.5, giving 150, 150 and 100.
        const double fator = (valor - (todas - pendentes)) / pendentes;
        const double cabecalho = cede(m) ? Arredondar(Numero(m, "VALOR") * fator) : Numero(m, "VALOR");
        double acumulado = cabecalho;
        std::vector<double> novos;
        // Position of the last row that gives way; it stays -1 when only the header does, and the
        // rounding difference then goes to the header.
        int ultima = -1, i = 0;
        ParaCadaLinha(*parcelas, [&](db::Dataset &l) {
            const double v = cede(l) ? Arredondar(Numero(l, "VALOR") * fator) : Numero(l, "VALOR");
            if (cede(l))
                ultima = i;
            novos.push_back(v);
            acumulado += v;
            ++i;
        });
        double cabecalhoFinal = cabecalho;
        if (std::abs(valor - acumulado) > ToleranciaValor) {
            if (ultima >= 0)
                novos[size_t(ultima)] = Arredondar(novos[size_t(ultima)] + (valor - acumulado));
            else
                cabecalhoFinal = Arredondar(cabecalho + (valor - acumulado));
        }
        // Written only when the amount really changes, so an unaffected header is not put into
        // edit mode.
        if (cede(m) && !ValoresIguais(cabecalhoFinal, Numero(m, "VALOR"))) {
            EditarVencimento(m);
            m.fieldByName(QStringLiteral("VALOR")).setValue(cabecalhoFinal);
        }
        // The new amounts are matched by position, so this pass must meet the same rows in the
        // same order as the first.
        i = 0;
        ParaCadaLinha(*parcelas, [&](db::Dataset &l) {
            const double v = novos[size_t(i++)];
            if (!ValoresIguais(v, Numero(l, "VALOR"))) {
                l.edit();
                l.fieldByName(QStringLiteral("VALOR")).setValue(v);
                l.post();
            }
        });
        return true;
    }
    TCalculaVencimentos &c = *e.CalculaVencimentos;
    c.DefinirDados(Texto(m, "OPERACAO"), Valor(m, "DATAEMI").toDate(), valor, interativo, DescontoDoCliente(e, valor));
    if (interativo) {
        if (!c.Executar())
            return false;
        // The dialog can end with another total; the document's value then follows it, before the
        // instalments are calculated and copied.
        if (std::abs(c.ValorTotal - valor) > ToleranciaValor) {
            EditarVencimento(m);
            m.fieldByName(QStringLiteral("VALORLCTO")).setValue(c.ValorTotal);
        }
    }
    c.CalcularParcelas();
    sf::CopiarVencimentos(e);
    return true;
}
