#pragma once

#include <memory>

#include <QString>

#include "platform/report/Report.h"

namespace report {

// Report definitions as XML text of our own, so that definitions can be kept in the database and
// loaded by name. Handlers are not part of a definition: code attaches them by band and element name
// after loading.
//
//   <report name="ppRelatorio" pipeline="RBpp_NotaFiscal">
//     <page paper="A4" orientation="portrait" marginLeft="6.35" .../>
//     <band kind="pageHeader" name="ppHeaderBand1" height="20">
//       <element kind="label" name="ppLabel1" left="0" top="0" width="80" height="6" caption="..."/>
//     </band>
//     <group name="ppGroup1" field="ID_NOTA_FISCAL" newPage="true">
//       <header name="ppGroupHeaderBand1" height="10">...</header>
//       <footer name="ppGroupFooterBand1" height="10">...</footer>
//     </group>
//   </report>
//
// Sizes are millimetres. A sub-report element holds its report as a child <report>.

// Throws report::Error with the line and column of the first fault.
std::unique_ptr<Report> reportFromXml(const QString& xml);
QString reportToXml(const Report& report);

} // namespace report
