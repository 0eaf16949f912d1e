/*
 * Checks and writes a double entry typed by hand, and supplies the footer text and save test for
 * an entry's totals. GravarPartidaDobrada validates the accounts, date and value, runs the
 * closed-period guard, and turns each side into one or more lines through Partes. The posting
 * engine then writes those lines in the same transaction as the closed-period log. The value
 * checks, footer and save test share ToleranciaValor, because amounts are doubles and can't be
 * compared exactly.
 */
#include "Cb/plano/PartidaDobrada.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/motor/Fechamento.h"
#include "Cb/motor/Motor.h"
#include "Cb/plano/RegrasDoPlano.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QLocale>
#include <cmath>
#include <vector>

namespace ctb {

void ValidarValorDaPartida(double valor)
{
    if (valor < ToleranciaValor)
        throw EErro(QStringLiteral("Valor deve ser maior que zero"));
    // The value is compared with its own rounding within a tolerance, since a double can't hold
    // most decimal amounts, such as 0.10, exactly.
    if (std::fabs(valor - Arredondar(valor, true)) > ToleranciaValor)
        throw EErro(QStringLiteral("Você só pode usar duas casas decimais"));
}

namespace {

QString Numero(double valor)
{
    // Brazilian separators: 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

struct TParte {
    QString centroDeCusto;
    double valor;
};

// A side's shares: the template's cost centres in their order, or the side's own cost centre.
std::vector<TParte> Partes(const QString &rateio, const QString &centroDeCusto, double valor)
{
    // Without a template the whole value is one share, even when the centre is empty;
    // GravarPartidaDobrada then leaves CONTACC unset.
    if (rateio.trimmed().isEmpty())
        return {{centroDeCusto.trimmed(), valor}};
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    // The order by ID decides which centre comes last, and so which one takes the rounding rest.
    d.setSql(QStringLiteral("select \"Centro de Custos\", Porcentual from RatPorcentuais where \"Código\"=:Codigo order by ID"));
    d.paramByName(QStringLiteral("Codigo")).setValue(rateio.trimmed());
    d.open();
    std::vector<QString> centros;
    std::vector<double> porcentuais;
    for (d.first(); !d.eof(); d.next()) {
        centros.push_back(d.field(0).asString().trimmed());
        porcentuais.push_back(d.field(1).asFloat());
    }
    // An unknown code and a template without rows both end here; otherwise the side would get no
    // lines at all.
    if (centros.empty())
        throw EErro(QStringLiteral("Rateio %1 não tem centros de custo").arg(rateio.trimmed()));
    const std::vector<double> valores = RatearPorPorcentuais(valor, porcentuais);
    std::vector<TParte> partes;
    // Values match centres by index. A centre whose share isn't positive, such as one at 0%, makes
    // no line.
    for (std::size_t i = 0; i < centros.size(); ++i)
        if (ValorPositivo(valores[i]))
            partes.push_back({centros[i], valores[i]});
    return partes;
}

}

// Debits of 150 and credits of 100 give "DB a maior: R$ 50,00"; the reverse gives "CR a maior: R$
// 50,00"; 100 on both sides gives "100,00"; zero on both gives "<Inválido>".
QString RodapeDosTotais(double debito, double credito)
{
    const double d = debito - credito;
    if (d > ToleranciaValor)
        return QStringLiteral("DB a maior: R$ ") + Numero(d);
    if (d < -ToleranciaValor)
        return QStringLiteral("CR a maior: R$ ") + Numero(-d);
    if (debito > ToleranciaValor)
        return Numero(std::max(debito, credito));
    return QStringLiteral("<Inválido>");
}

bool PodeGravarTotais(double debito, double credito)
{
    // Testing the debits against zero is enough, because the second condition holds the credits to
    // the same amount.
    return debito > ToleranciaValor && std::fabs(debito - credito) < ToleranciaValor;
}

int GravarPartidaDobrada(const TPartidaDobrada &p)
{
    if (p.ContaDebito.trimmed().isEmpty() || p.ContaCredito.trimmed().isEmpty() || !p.Data.isValid())
        throw EErro(QStringLiteral("Faltam informações para processar o lançamento da partida dobrada"));
    ValidarValorDaPartida(p.Valor);
    QString autorizador;
    const QDateTime data(p.Data, QTime(0, 0));
    // The guard fills autorizador, which the log call needs after the entry has its number.
    VerificarFechamentoContabil(data, autorizador);

    TMDContabilizacao area(ModuloDados->Empresa);
    db::Dataset &linhas = area.qryLcba2;
    // Each side splits the full value on its own, so the sides may differ in line count. With
    // 100.00 and a 60/40 template on the credit only, there is one D line of 100.00 and two C
    // lines of 60.00 and 40.00.
    for (const auto &[lado, conta, centro, rateio] :
         {std::tuple{QStringLiteral("D"), p.ContaDebito, p.CentroDeCustoDebito, p.RateioDebito},
          std::tuple{QStringLiteral("C"), p.ContaCredito, p.CentroDeCustoCredito, p.RateioCredito}}) {
        for (const TParte &parte : Partes(rateio, centro, p.Valor)) {
            linhas.append();
            linhas.fieldByName(QStringLiteral("A02_D_C")).setValue(lado);
            linhas.fieldByName(QStringLiteral("A02_CODCTA")).setValue(conta.trimmed());
            linhas.fieldByName(QStringLiteral("A02_VALOR")).setValue(parte.valor);
            if (!parte.centroDeCusto.isEmpty())
                linhas.fieldByName(QStringLiteral("CONTACC")).setValue(parte.centroDeCusto);
            // Zero means no person was given, so NUMCAD isn't set.
            if (p.Cadastro > 0)
                linhas.fieldByName(QStringLiteral("NUMCAD")).setValue(p.Cadastro);
            // Nothing typed stays null on both lines.
            if (!p.Historico.isEmpty())
                linhas.fieldByName(QStringLiteral("A02_HISTOR")).setValue(p.Historico);
            if (!p.Observacao.isEmpty())
                linhas.fieldByName(QStringLiteral("A02_CODDOC")).setValue(p.Observacao);
            linhas.post();
        }
    }

    TCabecalhoDoLancamento cabecalho;
    cabecalho.Data = p.Data;
    cabecalho.Filial = p.Filial.trimmed();
    cabecalho.SCP = p.SCP;
    cabecalho.Tipo = QStringLiteral("Comum");
    db::Connection &empresa = ModuloDados->Empresa;
    // The entry and its closed-period log row commit together; a failure in either undoes both and
    // passes the error on.
    empresa.beginTransaction();
    try {
        const int numlct = TContabilizacao::GravarLancamento(area, cabecalho, linhas, p.Valor, true);
        RegistrarLancamentoEmPeriodoFechado(data, autorizador, ctb::TabelaDoFechamento(ctb::TChamador::Manual), numlct);
        empresa.commit();
        return numlct;
    } catch (...) {
        empresa.rollback();
        throw;
    }
}

}
