#pragma once
#include <QPointer>
#include <QString>
#include <vector>

class QObject;

// The type codes of an event's parameters, as the script host hands values to the routine.
enum TTipoDoParametro : int {
    tpInteiro = 3,            // "int", "integer"
    tpReal = 5,               // "float", "double"
    tpDataHora = 7,           // "datetime"
    tpBooleano = 0x000B,      // "bool"
    tpTexto = 0x0100,         // "string"
    tpPorReferencia = 0x4000, // "var <tipo>", and the objects (TField, TDataSet, TGrid, ...)
    tpConstante = 0x8000,     // "const <tipo>"
};

// The procedure name and caption of an event of `controle`: a window keeps the base name;
// a button gives base + "Em" + its name as an identifier (AoClicarEmBtnGerar, caption
// "Ao clicar em 'btnGerar'"); any other control base + its name (AoColorirGrdItens,
// "Ao colorir 'grdItens'"). Every registration and every firing goes through it.
QString MontarNomeDoEvento(const QString &nomeBase, QString &legenda, const QObject *controle);

// One event of a window's routine: the procedure it calls, the caption administrators see,
// the declaration the code editor inserts, and the parameters read from the signature
// ("Campo=TField,NomeDoCampo=String", "\"Cancelar=var bool\"").
class TEvento {
public:
    // Raises "Tipo do parâmetro '<tipo>' do evento '<nome>' é inválido" for a type it does
    // not know, and refuses more parameters than a call can pass.
    TEvento(const QString &nomeBase, QObject *controle, const QString &legenda, const QString &assinatura);

    struct TParametro {
        QString nome;
        int tipo = 0;
        QString tipoEscrito; // as written, without "var " or "const "
        bool porReferencia() const { return tipo == tpPorReferencia; }
    };

    QString ObterNome() const { return nome_; }
    QString ObterLegenda() const { return legenda_; }
    QString ObterDeclaracao() const { return declaracao_; }
    QString ObterNomeBase() const { return nomeBase_; }
    QString ObterAssinatura() const { return assinatura_; }
    QObject *ObterControle() const { return controle_; }
    const std::vector<TParametro> &Parametros() const { return parametros_; }

    // The most values a call hands to an event.
    static constexpr int MaximoDeParametros = 32;

private:
    QString nomeBase_;
    QString nome_;
    QString legenda_;
    QString declaracao_;
    QString assinatura_;
    QPointer<QObject> controle_;
    std::vector<TParametro> parametros_;
};
