#pragma once
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QObject>

namespace db {
class Connection;
}

// The meter service of vehicles and equipment: readings, accumulated values and capacities at a
// date, asked of the database's meter functions for the selected vehicle. Select first, then ask,
// within one handler: the selection and the three dated answers it keeps are shared by every
// window using the instance. A date of day 0 (an invalid one, or 30/12/1899) stands for the
// vehicle's latest state.
class TVeiculo : public QObject {
    Q_OBJECT
public:
    // On the company connection of the data module unless another is given.
    explicit TVeiculo(QObject *dono = nullptr, db::Connection *conexao = nullptr);

    // The equipment row (with the plan that fits it) and the vehicle row of the selection.
    db::Dataset qryInfoEquipamento, qryInfoVeiculo;
    // The three dated lookups, each answered once per exact date and time until the next
    // selection.
    db::Dataset qryAcumuladoNaData, qryMedidorNaData, qryCapacidadeMedidorNaData;

    // A vehicle with exactly one equipment row is selected as that equipment; otherwise as a bare
    // vehicle, the equipment row left as it was.
    void SelecionarVeiculo(int veiculo);
    void SelecionarEquipamento(const QString &prefixo);
    // Again, after a reading was written, so that the next answers see it.
    void ReabrirVeiculo();
    void LimparCache();
    int ObterVeiculo() const;

    double ObterAcumuladoNaData(const QDateTime &data);
    double ObterMedidorNaData(const QDateTime &data);
    double ObterCapacidadeMedidorNaData(const QDateTime &data);
    // The reading of an accumulated value, and the accumulated value of a reading taken on a day
    // (with day 0: the latest accumulated value, whatever the reading). Never kept.
    double ObterMedidor(double acumulado);
    double ObterAcumulado(double marcacao, const QDateTime &data);
    // How far the meter moves if this reading is entered at that date.
    double ObterEvolucao(double marcacao, const QDateTime &data);
    // The latest reading's moment before `data`; invalid when there is none.
    QDateTime ObterDataMovimentacaoAnterior(const QDateTime &data);
    // "h", "dias" or "km" for the messages.
    QString ObterUnidadeMedidor() const;

    // Each raises with the operator's message, or returns.
    void ValidarMarcacao(double marcacao, const QDateTime &data);
    void ValidarIntervaloNegativo(double marcacao, const QDateTime &data);
    void ValidarEvolucaoDiaria(double marcacao, int maximoPorDia, const QDateTime &data);

private:
    struct ValorNaData {
        double valor = -1;
        QDateTime data;
    };
    db::Connection *conexao() const;
    double consultarNaData(db::Dataset &consulta, ValorNaData &guardado, const QDateTime &data);
    QVariant valorUnico(const QString &sql, const QVariantMap &parametros);
    void abrirVeiculo(int veiculo);

    db::Connection *conexao_ = nullptr;
    int veiculo_ = 0;
    ValorNaData acumulado_, medidor_, capacidade_;
};

// The process-wide instance, null while disconnected.
extern TVeiculo *Veiculo;
// Creates the instance when it does not exist yet; it is freed at disconnection, so each
// connection has one of its own on its company connection.
void CriarModuloVeiculo();
void LiberarModuloVeiculo();

// A date's whole day, and whether it is day 0.
QDate DiaDoMedidor(const QDateTime &data);
bool DiaZeroDoMedidor(const QDateTime &data);
