/*
 * Keeps one selected vehicle, asks the database about its meter and judges whether a new reading
 * is acceptable. A selection must come first: it sets the vehicle number that later queries pass
 * and empties the cached values. Selecting by vehicle or by equipment ends in abrirVeiculo. Values
 * on a date go through consultarNaData, which remembers the last answer of each query, while the
 * conversions run a fresh query through valorUnico. The validations build on both and throw EErro
 * to refuse a reading.
 */
#include "fleet/Veiculo.h"

#include "fleet/UnidadesDoMedidor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QLocale>

// Null until CriarModuloVeiculo runs, and again after LiberarModuloVeiculo.
TVeiculo *Veiculo = nullptr;

namespace {

// Stands in for a missing date wherever a real day is needed.
const QDate kDiaZero(1899, 12, 30);

QLocale localDoMedidor()
{
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    // Without this, 123456 would be written as 123.456.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// The general format: up to 15 significant digits, the comma, no thousands.
QString numeroGeral(double v)
{
    return localDoMedidor().toString(v, 'g', 15);
}

// For 1234.5 this gives 1.234,50.
QString numeroComMilhares(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Sets no connection: each query gets it just before opening, so conexao() is resolved then and
// not at construction.
void prepararConsulta(db::Dataset &d, const char *nome, const char *sql)
{
    d.setName(QString::fromUtf8(nome));
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8(sql));
}

}

QDate DiaDoMedidor(const QDateTime &data)
{
    return data.isValid() ? data.date() : kDiaZero;
}

// Day zero itself counts as no date whatever its time, and so does any earlier day; 1899-12-31 is
// the first real one.
bool DiaZeroDoMedidor(const QDateTime &data)
{
    return !data.isValid() || data.date() <= kDiaZero;
}

TVeiculo::TVeiculo(QObject *dono, db::Connection *conexao) : QObject(dono), conexao_(conexao)
{
    setObjectName(QStringLiteral("Veiculo"));
    // A machine whose model is not registered is still the machine: its model's columns are null.
    prepararConsulta(qryInfoEquipamento, "qryInfoEquipamento",
                     "select EQUIPSM.PREFIXO as Prefixo, MODELOSM.CODIGO as Modelo, EQUIPSM.AcRef as [Acumulado da última geração],\n"
                     "  MODELOSM.INDICEANT, MODELOSM.INDICEATR, cast(Veículo.AnoModelo as varchar(4)) as Ano, EQUIPSM.Ambiente,\n"
                     "  EQUIPSM.Complemento, nullif(dbo.FBuscarPlanoIntervencao(Veículo.Veículo), 0) as Plano, Veículo.Veículo,\n"
                     "  MODELOSM.Seqüência\n"
                     "from EQUIPSM\n"
                     "inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo\n"
                     "left join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO\n"
                     "where EQUIPSM.PREFIXO = :Prefixo");
    // A vehicle without a place is still the vehicle: its meter unit must not be lost.
    prepararConsulta(qryInfoVeiculo, "qryInfoVeiculo",
                     "select coalesce(Local.FILIAL, Veículo.Filial) as Filial, Veículo.*\n"
                     "from Veículo left join Local on Local.LOCAL = Veículo.Local\n"
                     "where Veículo.Veículo = :Veículo");
    // consultarNaData fills these three queries by the parameter names Veículo and Data and reads
    // the first column, so the names must stay alike in all of them.
    prepararConsulta(qryAcumuladoNaData, "qryAcumuladoNaData", "select dbo.ObterAcumuladoVeiculoNaData( :Veículo, :Data ) as Acumulado");
    prepararConsulta(qryMedidorNaData, "qryMedidorNaData", "select dbo.ObterMedidorVeiculoNaData( :Veículo, :Data ) as Marcação");
    prepararConsulta(qryCapacidadeMedidorNaData, "qryCapacidadeMedidorNaData",
                     "select dbo.ObterCapacidadeMedidorVeiculoNaData( :Veículo, :Data ) as CapacidadeMedidor");
}

db::Connection *TVeiculo::conexao() const
{
    // A connection given at construction wins over the shared one, and ModuloDados is needed only
    // without it.
    if (conexao_)
        return conexao_;
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    return &ModuloDados->Empresa;
}

// Returns the first column of the first row, or a null QVariant when there is no row. Callers
// choose what null means, usually zero.
QVariant TVeiculo::valorUnico(const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryVeiculo"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(conexao());
    d.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        d.paramByName(it.key()).setValue(it.value());
    d.open();
    const QVariant v = d.isEmpty() ? QVariant() : d.field(0).value();
    d.close();
    return v;
}

// veiculo_ takes the number even when no row is found, so the date queries use it while
// ObterVeiculo answers 0.
void TVeiculo::abrirVeiculo(int veiculo)
{
    veiculo_ = veiculo;
    // The cached values are keyed by date alone, so one left from the previous vehicle would be
    // returned for this one.
    LimparCache();
    qryInfoVeiculo.close();
    qryInfoVeiculo.setConnection(conexao());
    qryInfoVeiculo.paramByName(QStringLiteral("Veículo")).setValue(veiculo);
    qryInfoVeiculo.open();
}

// Only a single matching equipment identifies the machine; with none or several, the vehicle is
// opened by its number alone.
void TVeiculo::SelecionarVeiculo(int veiculo)
{
    db::Dataset d(QStringLiteral("qryEquipamentoDoVeiculo"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(conexao());
    d.setSql(QStringLiteral("select PREFIXO from EQUIPSM where Veículo = :Veículo"));
    d.paramByName(QStringLiteral("Veículo")).setValue(veiculo);
    d.open();
    const int linhas = d.recordCount();
    const QString prefixo = linhas == 1 ? d.field(0).value().toString() : QString();
    d.close();
    if (linhas == 1) {
        SelecionarEquipamento(prefixo);
        return;
    }
    abrirVeiculo(veiculo);
}

void TVeiculo::SelecionarEquipamento(const QString &prefixo)
{
    LimparCache();
    qryInfoEquipamento.close();
    qryInfoEquipamento.setConnection(conexao());
    qryInfoEquipamento.paramByName(QStringLiteral("Prefixo")).setValue(prefixo);
    qryInfoEquipamento.open();
    // An unknown prefix opens vehicle 0, so the previous vehicle does not stay selected.
    const int veiculo = qryInfoEquipamento.isEmpty() ? 0 : qryInfoEquipamento.fieldByName(QStringLiteral("Veículo")).value().toInt();
    abrirVeiculo(veiculo);
}

// Goes through the full selection again, which rereads the rows and drops the cached values.
void TVeiculo::ReabrirVeiculo()
{
    SelecionarVeiculo(veiculo_);
}

void TVeiculo::LimparCache()
{
    acumulado_ = {};
    medidor_ = {};
    capacidade_ = {};
}

int TVeiculo::ObterVeiculo() const
{
    if (!qryInfoVeiculo.isActive() || qryInfoVeiculo.isEmpty())
        return 0;
    return qryInfoVeiculo.fieldByName(QStringLiteral("Veículo")).value().toInt();
}

// Each query has its own one-entry cache, and a negative value marks it as empty. The key is the
// full date and time although only the day is sent, so another hour of the same day queries again.
double TVeiculo::consultarNaData(db::Dataset &consulta, ValorNaData &guardado, const QDateTime &data)
{
    if (!ValorNegativo(guardado.valor) && guardado.data == data)
        return guardado.valor;
    consulta.close();
    consulta.setConnection(conexao());
    consulta.paramByName(QStringLiteral("Veículo")).setValue(veiculo_);
    db::Param &dia = consulta.paramByName(QStringLiteral("Data"));
    // If opening throws, the entry stays marked as empty and the next call queries again.
    guardado.valor = -1;
    // A missing date goes as a null that still carries the date-time type.
    if (DiaZeroDoMedidor(data))
        dia.setValue(QVariant(QMetaType::fromType<QDateTime>()));
    else
        dia.setValue(QDateTime(data.date(), QTime(0, 0)));
    consulta.open();
    const QVariant v = consulta.isEmpty() ? QVariant() : consulta.field(0).value();
    consulta.close();
    // Null becomes 0 and is cached like any other answer.
    guardado.valor = v.isNull() ? 0.0 : v.toDouble();
    guardado.data = data;
    return guardado.valor;
}

double TVeiculo::ObterAcumuladoNaData(const QDateTime &data)
{
    return consultarNaData(qryAcumuladoNaData, acumulado_, data);
}

double TVeiculo::ObterMedidorNaData(const QDateTime &data)
{
    return consultarNaData(qryMedidorNaData, medidor_, data);
}

double TVeiculo::ObterCapacidadeMedidorNaData(const QDateTime &data)
{
    return consultarNaData(qryCapacidadeMedidorNaData, capacidade_, data);
}

double TVeiculo::ObterMedidor(double acumulado)
{
    const QVariant v = valorUnico(QStringLiteral("select dbo.ObterMedidorVeiculo( :Veículo, :Acumulado ) as Marcação"),
                                  {{QStringLiteral("Veículo"), veiculo_}, {QStringLiteral("Acumulado"), acumulado}});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Without a date the reading is ignored and the result is the accumulated value for a null date.
double TVeiculo::ObterAcumulado(double marcacao, const QDateTime &data)
{
    if (DiaZeroDoMedidor(data))
        return ObterAcumuladoNaData(QDateTime());
    const QVariant v = valorUnico(QStringLiteral("select dbo.ObterAcumuladoVeiculo( :Veículo, :Marcação, :Data ) as Acumulado"),
                                  {{QStringLiteral("Veículo"), veiculo_},
                                   {QStringLiteral("Marcação"), marcacao},
                                   {QStringLiteral("Data"), QDateTime(data.date(), QTime(0, 0))}});
    return v.isNull() ? 0.0 : v.toDouble();
}

// Without a date both terms come from the same query, so the result is 0.
double TVeiculo::ObterEvolucao(double marcacao, const QDateTime &data)
{
    return ObterAcumulado(marcacao, data) - ObterAcumuladoNaData(data);
}

// The comparison is strict and includes the time, so a movement at exactly this moment is not its
// own predecessor. Returns an invalid date when there is none.
QDateTime TVeiculo::ObterDataMovimentacaoAnterior(const QDateTime &data)
{
    const QVariant v = valorUnico(QStringLiteral("select max(Data) as Data from RegMarcV where Veículo = :Veículo and Data < :Data"),
                                  {{QStringLiteral("Veículo"), veiculo_},
                                   {QStringLiteral("Data"), data.isValid() ? data : QDateTime(kDiaZero, QTime(0, 0))}});
    if (v.isNull())
        return {};
    const QDateTime d = v.toDateTime();
    // When the value does not convert directly, its text is parsed; 19 characters reach the
    // seconds and leave out any fraction.
    return d.isValid() ? d : QDateTime::fromString(v.toString().left(19), Qt::ISODate);
}

// With no vehicle open the code is empty, and the lookup answers km.
QString TVeiculo::ObterUnidadeMedidor() const
{
    const QString unidade = qryInfoVeiculo.isActive() && !qryInfoVeiculo.isEmpty()
                                ? qryInfoVeiculo.fieldByName(QStringLiteral("UnidadeMedidor")).value().toString()
                                : QString();
    return QString::fromLatin1(UnidadeDoMedidor(unidade).unidadeDasMensagens);
}

// The limit is inclusive: with a capacity of 99999.99, that reading passes and 100000 is refused.
// With no capacity on record the limit is 0.
void TVeiculo::ValidarMarcacao(double marcacao, const QDateTime &data)
{
    if (ValorNegativo(marcacao))
        throw EErro(QStringLiteral("Marcação de um medidor não pode ser negativa"));
    const double capacidade = ObterCapacidadeMedidorNaData(data);
    if (marcacao <= capacidade)
        return;
    if (marcacao < ToleranciaValor)
        throw EErro(QStringLiteral("Marcação de %1 é inválida porque não há nenhum registro nesta data ou anterior a ela").arg(numeroGeral(marcacao)));
    throw EErro(QStringLiteral("Marcação de %1 está acima da capacidade do medidor que é %2").arg(numeroGeral(marcacao), numeroGeral(capacidade)));
}

// Compares with the meter at the previous movement: after 1500, a reading of 1450 gives -50 and is
// refused, while an equal one passes.
void TVeiculo::ValidarIntervaloNegativo(double marcacao, const QDateTime &data)
{
    const double anterior = ObterMedidorNaData(ObterDataMovimentacaoAnterior(data));
    const double diferenca = marcacao - anterior;
    if (ValorNegativo(diferenca))
        throw EErro(QStringLiteral("Marcação não poder ser lançada com intervalo negativo. Intervalo para a marcação solicitada retrocede %1 %2. "
                                   "Caso esteja alterando um lançamento e diminuindo o medidor informado, será preciso excluir e lançar essa "
                                   "lubrificação novamente.")
                        .arg(numeroComMilhares(diferenca), ObterUnidadeMedidor()));
}

void TVeiculo::ValidarEvolucaoDiaria(double marcacao, int maximoPorDia, const QDateTime &data)
{
    ValidarIntervaloNegativo(marcacao, data);
    const QDateTime anterior = ObterDataMovimentacaoAnterior(data);
    // datediff counts midnights crossed, so 23:00 to 01:00 is one day. With no previous movement
    // the count starts at day zero, which makes the allowance for a first reading very large.
    const int dias = valorUnico(QStringLiteral("select datediff(day,:Anterior,:Data) as Dias"),
                                {{QStringLiteral("Anterior"), anterior.isValid() ? anterior : QDateTime(kDiaZero, QTime(0, 0))},
                                 {QStringLiteral("Data"), data.isValid() ? data : QDateTime(kDiaZero, QTime(0, 0))}})
                         .toInt();
    const double evolucao = ObterEvolucao(marcacao, data);
    // No evolution only warns and the reading is accepted.
    if (evolucao < ToleranciaValor) {
        MensagemAdvertencia(QStringLiteral("Marcação está sendo lançada sem movimentação no medidor"));
        return;
    }
    // The extra day allows for the shift change and avoids dividing by zero on the same day. With
    // 500 per day and 3 days the limit is 500 * 4 = 2000: 2000 passes, 2001 is refused.
    if (maximoPorDia < evolucao / (dias + 1)) {
        const QString unidade = ObterUnidadeMedidor();
        // The product is taken in 64 bits because the day count from day zero could overflow an
        // int.
        throw EErro(QStringLiteral("Marcação não poder ser lançada com intervalo superior a %1 %2 por dia, com mais 24 horas pela virada de turno. "
                                   "O período informado é de %3 dias. E a evolução tem que ser no máximo de %4 %2")
                        .arg(maximoPorDia).arg(unidade).arg(dias).arg(qint64(maximoPorDia) * (dias + 1)));
    }
}

// Repeated calls keep the existing instance and its selection.
void CriarModuloVeiculo()
{
    if (!Veiculo)
        Veiculo = new TVeiculo(QCoreApplication::instance());
}

void LiberarModuloVeiculo()
{
    delete Veiculo;
    // Lets CriarModuloVeiculo build a new instance later, and makes a second release harmless.
    Veiculo = nullptr;
}
