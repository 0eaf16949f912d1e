#pragma once
// The freight desks' totals of a marked list: three read-only boxes, "Não marcado", "Marcado"
// and "Diferença" (marked less unmarked), in money.
class QBoxLayout;
class QLineEdit;
class QWidget;

namespace frete {

struct TotaisDasMarcas {
    QLineEdit *NaoMarcado = nullptr, *Marcado = nullptr, *Diferenca = nullptr;
    void Mostrar(double naoMarcado, double marcado) const;
};

// The boxes edtNaoMarcado, edtMarcado and edtDiferenca, each after its label, added to `linha`.
TotaisDasMarcas CriarTotaisDasMarcas(QWidget *dono, QBoxLayout *linha, const char *naoMarcado = "Não marcado:", const char *marcado = "Marcado:");

}
