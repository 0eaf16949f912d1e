#pragma once
#include "platform/db/Dataset.h"

#include <QDate>
#include <QObject>
#include <QStringList>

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

// The chart of accounts in force, as the shared routines see it. The accounting library sits
// above this one and installs its own at start-up; until then there is no working plan, its
// mask is the company's MASCPCONTA and a plan at a date cannot be asked.
class TPlanoDeContasEmVigor {
public:
    virtual ~TPlanoDeContasEmVigor() = default;
    // The working plan, 0 when none.
    virtual int NumeroDoPlanoDeTrabalho() = 0;
    virtual QString MascaraDoPlanoDeTrabalho() = 0;
    // The plan valid at a date, 0 when none.
    virtual int NumeroDoPlanoNaData(const QDate &data) = 0;
    virtual QString MascaraDoPlanoNaData(const QDate &data) = 0;
    // The working plan's own filled MASCPCONTA field, which the data module gives to fields
    // masked by it; null when the plan has none.
    virtual db::Field *CampoDaMascaraDoPlanoDeTrabalho() = 0;
};
// The one installed; null when none is.
TPlanoDeContasEmVigor *PlanoDeContas();
// Installs one (not owned; null removes it). Returns the one replaced.
TPlanoDeContasEmVigor *DefinirPlanoDeContas(TPlanoDeContasEmVigor *plano);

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
