#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLabel;
class QLineEdit;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;

// "Leitura de medidor": one typed reading of a vehicle's meter, checked and turned into its
// accumulated value by the meter service whenever the vehicle, the reading or the date
// changes. Only the vehicle's latest reading is changed (a later one keeps the accumulated
// value it was given), and a reading typed between two others cannot pass the later one.
class TVeiculoLeituraEdicao : public TEdicaoBase {
    Q_OBJECT
public:
    TVeiculoLeituraEdicao(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});

    void CalcularAcumulado();

    db::Dataset qryEquipamento{QStringLiteral("qryEquipamento")};
    db::Dataset qryEquipsm{QStringLiteral("qryEquipsm")};

    TDBChave *edtId_RegMarcV = nullptr;
    QLabel *lblVeiculo = nullptr;
    TDBEdicao *edtVeiculo = nullptr;
    TDBEdicaoPesquisa *cbxVeiculo = nullptr;
    QLineEdit *edtPrefixo = nullptr;
    TDBDataHora *edtData = nullptr;
    TDBEdicao *edtMedidor = nullptr;
    TDBEdicao *edtMarcacaoAcumulada = nullptr;

protected:
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;

private:
    void edtPrefixoExit();
    void MostrarPrefixo();
    QString prefixoAnterior_;
    bool calculando_ = false;
    bool novo_ = false;
};

void AbrirVeiculoLeituraEdicao(bool manutencao, std::unique_ptr<TSolicitante> solicitante = {});
