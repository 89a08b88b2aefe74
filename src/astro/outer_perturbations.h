// Mutual periodic perturbations of Jupiter, Saturn, Uranus and Neptune.
// t is Julian centuries from 1900 Jan 0.5 (mjd / 36525); e is the planet's
// unperturbed eccentricity. Outputs are those of Perturbations (planets.h):
// dl degrees, dr AU, dml radians, ds eccentricity, dm radians, da AU,
// dhl radians.
#pragma once

namespace tarvo {

// The slowly moving arguments of the series, radians (nu is a plain time
// parameter, t / 5 + 0.1). p, q and s are reduced by whole turns toward
// zero; v and w are not reduced.
void outer_arguments(double t, double& nu, double& p, double& q, double& s, double& v, double& w);

void perturb_jupiter(double t, double e, double& dml, double& ds, double& dm, double& da);
void perturb_saturn(double t, double e, double& dml, double& ds, double& dm, double& da,
                    double& dhl);
void perturb_uranus(double t, double e, double& dl, double& dr, double& dml, double& ds,
                    double& dm, double& da, double& dhl);
void perturb_neptune(double t, double e, double& dl, double& dr, double& dml, double& ds,
                     double& dm, double& da, double& dhl);

}  // namespace tarvo
