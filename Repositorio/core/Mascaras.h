#pragma once
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>

// Masks of hierarchical codes: levels separated by ".", each as wide as its characters
// (X.X.XX.XXX). Codes are typed with the separators (1.2.03.004) and stored without them.

// The levels of a mask or code; blank levels after the last filled one are dropped.
QStringList ObterNiveis(const QString &texto);
// Position (from 1) of the last level that is not blank; 0 when none is.
int ContarNiveisPreenchidos(const QStringList &niveis);
QString JuntarNiveis(const QStringList &niveis, bool comSeparador);
QString CodigoDoNivelSuperior(const QString &codigo, bool comSeparador);
// The last level plus one in the same width (asterisks when it no longer fits); raises EErro
// when that level is not a whole number.
QString ProximoCodigo(const QString &codigo, bool comSeparador);
// The parent's levels and a level "1" as wide as the mask's next level; empty when the
// parent is already at the mask's last level.
QString PrimeiroCodigoFilho(const QString &codigoPai, const QString &mascara, bool comSeparador);
// Kinds: 0 chart of accounts, 1 categories, 2 cost centres, 3 product groups, 4 regions.
void ValidarMascara(const QStringList &niveis, int tipo);
// A chart-of-accounts code with its separators, by the mask of the plan valid at `data`
// (of the working plan for a null date). Every level is cut, also past the end of the code.
QString FormatarCodigo(const QString &codigo, const QDate &data);
// The same with a given mask, stopping after the last piece of the trimmed code.
QString DividirCodigo(const QStringList &niveisMascara, const QString &codigo);

// Where the chart of accounts comes from. The shared lookup module and the accounting library
// sit above this one and set these at start-up; until then the working plan is the one in force
// at the server's date and its mask is the company's MASCPCONTA.
struct GanchosDoPlanoDeContas {
    std::function<int()> obterNUMPLC;                       // the working plan, 0 when none
    std::function<QString()> obterMascaraDoPlano;           // the working plan's mask
    std::function<int(const QDate &)> obterNumeroPlano;     // the plan valid at a date
    std::function<QString(const QDate &)> obterMascaraPlano; // the mask of that plan
};
GanchosDoPlanoDeContas &GanchosPlanoDeContas();

// The masks of the company and the checks of a code before it is saved or deleted.
class TMascara : public QObject {
    Q_OBJECT
public:
    // Needs the connected data module; opens Parametros.
    explicit TMascara(QObject *dono = nullptr);
    ~TMascara() override;

    db::Dataset Parametros{QStringLiteral("Parametros")};
    db::Dataset qryBuscarConta{QStringLiteral("qryBuscarConta")};
    db::Dataset qryBuscarCategoria{QStringLiteral("qryBuscarCategoria")};
    db::Dataset qryBuscarCentroCusto{QStringLiteral("qryBuscarCentroCusto")};
    db::Dataset qryBuscarGrupo{QStringLiteral("qryBuscarGrupo")};
    db::Dataset qryBuscarRegiao{QStringLiteral("qryBuscarRegiao")};

    // Reads and checks the mask of the kind; kinds outside 0 to 4 do nothing.
    void CarregarMascara(int tipo, const QDate &data = {});
    // Raises when the code does not fit the mask or its parent does not exist.
    void ValidarCodigo(const QString &codigo, int tipo, const QDate &data = {});
    // Raises when other codes hang below the code.
    void VerificarExclusaoCodigo(const QString &codigo, int tipo, const QDate &data = {});
    void DoBeforeOpen(db::Dataset &dataset);

private:
    QString ObterMascara(int tipo, const QDate &data);
    int NumeroDoPlano(const QDate &data) const;
    QStringList niveis_;
};
