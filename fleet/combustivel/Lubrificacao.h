#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class TDBChave;
class TDBDataHora;
class TDBEdicao;
class TDBEdicaoPesquisa;
namespace ui {
class DatasetGrid;
}

// "Edição de lubrificação": an internal lubrication note of the maintenance not integrated with
// the stock, one equipment with its reading and, per compartment of its model, the quantity put
// in and whether it was an exchange. Items carry the default lubricant at value 1.
class TLubrificacao : public TEdicaoBase {
    Q_OBJECT
public:
    // "Cadastro" shows the delete button; any other mode hides it.
    TLubrificacao(QWidget *dono, const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset Docrecit{QStringLiteral("Docrecit")};
    db::DataSource dtsDocrecit{&Docrecit};
    db::Dataset Equipamentos{QStringLiteral("Equipamentos")};
    db::Dataset qryCompartimento{QStringLiteral("qryCompartimento")};

    TDBChave *edtNumint = nullptr;
    TDBDataHora *edtDataemi = nullptr;
    // the equipment by prefix and by description, both bound to `Veículo`
    TDBEdicaoPesquisa *cbxEquipamento = nullptr, *cbxDescricaoEquipamento = nullptr;
    TDBEdicao *edtLeitura = nullptr;
    QLineEdit *edtAcumulado = nullptr;
    ui::DatasetGrid *grdItens = nullptr;

    void MostrarAcumulado();

protected:
    void AntesDeGravarRegistro() override;
    void AposGravarRegistro() override;
    // "Nota de lubrificação interna: Localizar": the notes of the operator's places, newest first.
    void LocalizarRegistro() override;

private:
    void VeiculoMudou();
    void DataMudou();
    void VerificarLeitura(bool peloCampoData);
    void AntesDePostarItem(db::Dataset &itens);
    void AntesDePostarNota(db::Dataset &nota);
    void LeituraEmDiasDoVeiculo();
    QDateTime MomentoDaNota() const;

    QVariant leituraLembrada_;
    bool mudou_ = false;
    bool calculando_ = false;
};

void AbrirLubrificacao(const QString &modo, std::unique_ptr<TSolicitante> solicitante = {});
