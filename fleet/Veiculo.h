#pragma once
#include <QObject>

// The meter service of vehicles and equipment, one per connection: readings, accumulated
// values, capacities and units at a date.
class TVeiculo : public QObject {
    Q_OBJECT
public:
    explicit TVeiculo(QObject *dono = nullptr);
};

// The process-wide instance, null while disconnected.
extern TVeiculo *Veiculo;
// Creates the instance when it does not exist yet; the main window frees it at disconnection.
void CriarModuloVeiculo();
void LiberarModuloVeiculo();
