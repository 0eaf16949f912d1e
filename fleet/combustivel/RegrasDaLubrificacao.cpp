/*
 * Checks the items and the reading of a lubrication note and reads the two database figures that
 * the quantity check needs. The caller gets the capacity and the percentage from the query
 * functions first and passes them in, since the check itself does not touch the database. A broken
 * rule leaves as an EErro in Portuguese, and a normal return means the value was accepted. The
 * reading check instead drives a TVeiculo, whose vehicle query supplies the meter's unit.
 */
#include "fleet/combustivel/RegrasDaLubrificacao.h"

#include "fleet/Veiculo.h"
#include "Sf/itens/EstoqueDosItens.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QLocale>
#include <cmath>

namespace regras_lubrificacao {

// Two readings no further apart than this count as the same one, so rounding alone does not set
// off the daily check.
constexpr double kQuaseZeroLeitura = 0.0000004;

// Runs a query and returns the first field of its first row, or a null QVariant without rows. The
// map's keys must be the parameter names used in the SQL.
QVariant valorDaRegra(db::Connection &c, const QString &sql, const QVariantMap &parametros = {})
{
    db::Dataset d(QStringLiteral("qryLubrificacao"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    for (auto i = parametros.cbegin(); i != parametros.cend(); ++i)
        d.paramByName(i.key()).setValue(i.value());
    d.open();
    return d.isEmpty() ? QVariant() : d.field(0).value();
}

}

using namespace regras_lubrificacao;

QString NumeroDaMensagem(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

double LimiteDeReposicao(double capacidade, double porcMaxRepo)
{
    return sf::LimiteDoCompartimento(capacidade, porcMaxRepo);
}

void VerificarQuantidadeLubrificada(const QVariant &quantidade, double capacidade, double porcMaxRepo, const QString &modo)
{
    if (quantidade.isNull() || quantidade.toString().trimmed().isEmpty())
        return;
    const double q = quantidade.toDouble();
    if (q < 0)
        throw EErro(QString::fromUtf8("A qtde colocada não pode ser negativa"));
    // the editor's warning and this check read one limit
    const QString limite = NumeroDaMensagem(LimiteDeReposicao(capacidade, porcMaxRepo));
    switch (sf::QuantidadeNoCompartimento(capacidade, porcMaxRepo, q, modo)) {
    case sf::ForaDoCompartimento::Capacidade:
        throw EErro(QString::fromUtf8("A qtde colocada é maior que a capacidade do compartimento para este produto. O máximo para troca é ")
                    + NumeroDaMensagem(capacidade));
    case sf::ForaDoCompartimento::Reposicao:
        throw EErro(QString::fromUtf8("A qtde colocada é maior que o máximo permitido para reposição deste produto neste compartimento. "
                                      "O máximo para reposição é ")
                    + limite);
    case sf::ForaDoCompartimento::Troca:
        throw EErro(QString::fromUtf8("A qtde colocada é menor que a tolerância de 10% permitida para trocas abaixo da capacidade deste "
                                      "produto neste compartimento. O mínimo para troca é ")
                    + limite);
    case sf::ForaDoCompartimento::Nao: break;
    }
}

QVariant CapacidadeDoProdutoNoCompartimento(db::Connection &c, int idCompartmod, int numref)
{
    // An aggregate without group by yields one row even when nothing matches, so the null comes
    // from max itself; of several rows the largest Qtde wins.
    return valorDaRegra(c, QStringLiteral("select max(Qtde) from COMPARTMODCP where Id_COMPARTMOD = :C and NUMREF = :P"),
                      {{QStringLiteral("C"), idCompartmod}, {QStringLiteral("P"), numref}});
}

double PorcentagemMaximaDeReposicao(db::Connection &c)
{
    // A null percentage becomes 0, which means no top-up tolerance.
    return valorDaRegra(c, QStringLiteral("select max(PorcMaxRepo) from PARFROTA")).toDouble();
}

int LeituraEmDias(const QDate &emissao, const QDate &aquisicao)
{
    if (!emissao.isValid() || !aquisicao.isValid())
        return 0;
    // Negative when the issue comes before the acquisition; 1 to 31 January gives 30.
    return int(aquisicao.daysTo(emissao));
}

void VerificarLeituraDaLubrificacao(TVeiculo &veiculo, int codigoVeiculo, const QVariant &leitura, const QDateTime &datsai,
                                    const QVariant &leituraLembrada, bool mudouAData)
{
    // Must come first: the validations and qryInfoVeiculo below work on the selected vehicle.
    veiculo.SelecionarVeiculo(codigoVeiculo);
    if (leitura.isNull() || leitura.toString().trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Marcação não foi informada"));
    const double marcacao = leitura.toDouble();
    veiculo.ValidarMarcacao(marcacao, datsai);
    QString unidade;
    // Without a vehicle row the unit stays empty and neither unit check runs.
    if (veiculo.qryInfoVeiculo.isActive() && !veiculo.qryInfoVeiculo.isEmpty())
        unidade = veiculo.qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).asString().trimmed().toUpper();
    if (unidade == u"H") {
        const bool mudou = mudouAData || leituraLembrada.isNull() || std::fabs(marcacao - leituraLembrada.toDouble()) > kQuaseZeroLeitura;
        if (mudou)
            veiculo.ValidarEvolucaoDiaria(marcacao, 24, datsai);
    } else if (unidade == u"K") {
        veiculo.ValidarIntervaloNegativo(marcacao, datsai);
    }
}
