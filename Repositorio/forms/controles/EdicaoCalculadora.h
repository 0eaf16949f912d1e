#pragma once
#include "Repositorio/forms/controles/EdicaoNumerica.h"

#include <QFrame>
#include <QString>

#include <optional>

class QAction;
class QLabel;

// The arithmetic of the pop-up calculator: each operation runs when the next one is
// pressed, as on a desk calculator ("2+3×4=" is 20).
class TCalculadora {
public:
    // The value the calculator opens with; the first digit typed replaces it.
    void Iniciar(double valor);
    // '0'-'9', ',', '+', '-', '*', '/', '=', 'C' and '\b' (the last digit out).
    void Tecla(QChar tecla);
    QString Visor() const;
    bool Erro() const { return erro_; }
    // The number shown; none after a division by zero.
    std::optional<double> Resultado() const;

private:
    double Entrada() const;
    bool Aplicar();

    double acumulado_ = 0;
    QChar pendente_;
    QString entrada_;
    bool novo_ = true;
    bool erro_ = false;
};

class TEdicaoCalculadora;

// The calculator that drops down under its edit; the keyboard works it as the buttons do.
class TCalculadoraSuspensa : public QFrame {
    Q_OBJECT
public:
    explicit TCalculadoraSuspensa(TEdicaoCalculadora *edicao);
    void Abrir(double valor);
    const TCalculadora &Calculadora() const { return calc_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Tecla(QChar tecla);
    TEdicaoCalculadora *edicao_;
    TCalculadora calc_;
    QLabel *visor_;
};

// A number edit with a button that drops a calculator down (also F4 or Alt+Down); "=" or
// Enter there writes the result back, rounded to the decimals the display format shows,
// and Esc closes it without a change.
class TEdicaoCalculadora : public TEdicaoNumerica {
    Q_OBJECT
public:
    explicit TEdicaoCalculadora(QWidget *parent = nullptr);
    void AbrirCalculadora();
    // The pop-up while it is open.
    TCalculadoraSuspensa *CalculadoraAberta() const;
    QAction *BotaoDaCalculadora() const { return botao_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class TCalculadoraSuspensa;
    void Devolver(double valor);
    QAction *botao_;
    TCalculadoraSuspensa *suspensa_ = nullptr;
};
