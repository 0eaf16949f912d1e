#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Turns an amount in another currency into the local currency at a reference date: the
// currency's latest positive value on or before the date times the amount. Shown modally; on
// "Retornar o valor calculado" the caller reads the converted amount.
class TConversaoDeValores : public TJanela {
    Q_OBJECT
public:
    TConversaoDeValores(QWidget *dono, const QDate &data, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryMoeda{QStringLiteral("qryMoeda")};
    db::Dataset qryMoedaDescricao{QStringLiteral("qryMoedaDescricao")};

    QLabel *lblMoeda = nullptr;
    QLineEdit *edtMoeda = nullptr;
    QComboBox *cbxMoeda = nullptr;
    QLabel *lblValorDaMoeda = nullptr;
    QLabel *lblData = nullptr;
    QLabel *lblTaxa = nullptr;
    QLabel *lblMensagem = nullptr;
    QLabel *lblValorASerConvertido = nullptr;
    QLineEdit *edtValorASerConvertido = nullptr;
    QLabel *lblValorConvertido = nullptr;
    QLineEdit *edtValorConvertido = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    QDate Data() const { return data_; }
    // The currency's value found for the code typed; none until one is found.
    std::optional<double> Taxa() const { return taxa_; }
    double ValorConvertido() const { return convertido_; }

    void edtMoedaChange();
    void edtValorASerConvertidoChange();
    void btnOkClick();
    void btnCancelClick();

protected:
    void MemoriaRestorePlacement();
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void Calcular();

    QDate data_;
    std::optional<double> taxa_;
    double convertido_ = 0;
};

// Runs the window modally for `data`; the converted amount when the operator returned it.
std::optional<double> ConverterValor(QWidget *dono, const QDate &data);
