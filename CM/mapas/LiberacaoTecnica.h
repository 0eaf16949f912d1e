#pragma once
// "Liberação técnica": the maps whose winners were released for authorisation, each marked
// technically released or not, one map at a time or the selected ones; the purchase
// authorisation lists the released ones.
#include "CM/mapas/RevisaoDeMapas.h"

class QAction;
class QMenu;
class TwwDBComboBox;

namespace cm {
// The list of maps released for authorisation with winners, of the places the operator may
// see; with `porFormaDePagamento` one row per payment condition of the winners.
QString SqlDaLiberacaoTecnica(const QString &estado, bool porFormaDePagamento = false);
// Marks a map technically released ('S') or not ('N').
void LiberarMapaTecnicamente(int mapa, bool liberar);
}

class TMontarLiberacaoTecnica : public TRevisaoDeMapas {
    Q_OBJECT
public:
    explicit TMontarLiberacaoTecnica(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // the grid's "Liberar": "Não" 'N', "Sim" 'S'
    TwwDBComboBox *edtLiberado = nullptr;
    QMenu *ppmAutorizarMapas = nullptr;
    QAction *ppiEstornar = nullptr, *ppiLiberar = nullptr, *ppiListarmapas = nullptr;

    void LiberarMapasSelecionados(bool liberar);
    void ppiListarmapasClick();

protected:
    QString SqlDaLista(const QString &estado, const QString &filtro, const QString &ordem) const override;
    QString LinhaDoEstado(int estado) const override;
    QStringList ColunasDaLista() const override;
    void AposCriarCampos() override;
};

void AbrirMontarLiberacaoTecnica(std::unique_ptr<TSolicitante> solicitante = {});
